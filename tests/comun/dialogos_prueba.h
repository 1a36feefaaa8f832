// Modal boxes in window tests are answered through the toolkit's testing hook; a box that no
// test expected fails the test with its text instead of waiting for a click.
#pragma once
#include <stdexcept>
#include <wx/testing.h>

class HookDialogosPrueba : public wxTestingModalHook {
 public:
  using wxTestingModalHook::wxTestingModalHook;

 protected:
  void ReportFailure(const wxString& msg) override { throw std::runtime_error(msg.utf8_string()); }
};

#undef wxTEST_DIALOG_HOOK_CLASS
#define wxTEST_DIALOG_HOOK_CLASS HookDialogosPrueba
