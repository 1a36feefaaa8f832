// The records that service replies carry, as plain data. Texts are UTF-8 as the service sends them.
#pragma once
#include <string>
#include <vector>

/// One line of a record list: a clocking or an annotation.
struct Registro {
  int id = 0;
  std::string momento;  ///< "YYYY-MM-DD HH:MM:SS", service time
  std::string geo;      ///< latitude and longitude, or empty
  bool activo = false;  ///< true: start of work; false: end of work
  int segundos = 0;     ///< for a still open entry: seconds worked since it
  std::string texto;    ///< annotation text
  std::string tipo;     ///< "anotacion" marks an annotation
  std::string proyecto;
  std::string dispositivo;
};

/// One hourly permission of the employee.
struct Franja {
  std::string inicio;  ///< "HH:MM"
  std::string final;   ///< "HH:MM"
  int segundos_inicio = 0;
  int segundos_final = 0;
  std::string motivo;
};

/// One schedule slot or shift.
struct Horario {
  int dia = 0;  ///< weekday number of a weekly slot
  int inicio = 0;  ///< seconds of the day
  int final = 0;   ///< seconds of the day
  std::string fecha;  ///< "YYYY-MM-DD" for a slot of one date, empty for a weekly slot
  int descanso = 0;   ///< break, seconds
  std::string nombre_turno;
  std::string color_turno;
  int rep_id = 0;
};

/// One non-working day.
struct DiaVacaciones {
  std::string dia;  ///< "YYYY-MM-DD"
  bool siguientes = false;  ///< repeats every year (only month and day count)
  int tipo = 0;  ///< built-in day type, or the key of a custom one
};

/// One custom day type of the account's calendar.
struct DiaCustom {
  int tipo = 0;
  std::string nombre;
  std::string nombre_upper;
  std::string nombre_lower;
  std::string color;
};

struct Telefono {
  std::string numero;
  std::string tipo;
};

/// One colleague of the employee.
struct Colega {
  bool activo = false;
  bool trabajando = false;
  bool suspendido = false;
  bool contacto_ok = false;
  int contacto_id = 0;
  std::string email;
  std::string nombre;
  std::string momento;
  std::string geo;
  std::string nombre_geo;
  std::string dispositivo;
  std::string nombre_dispositivo;
  std::string proyecto;
  std::string huso;
  std::string tipo_festivo;
  std::vector<Telefono> telefonos;
  std::vector<std::string> grupos_compartidos;
};
