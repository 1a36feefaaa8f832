// The client's version, as it is sent to the service and written in the log.
#pragma once

constexpr const char* kVersionTarvik = "1.7.0";
constexpr int kVersionTarvikNumero = 170;
