// What the user asks of the employee rows while a clocking is on its way, kept until its outcome
// is final. Only what still stands then is carried out: every row deletion and "Forget data", in
// the order asked, then the employee chosen last (from the choice or a row's "Sign in"), then a
// quit. So however often the choice changes meanwhile, one employee at most is signed out and one
// signed in.
#pragma once
#include <functional>
#include <vector>

class CambiosAplazados {
 public:
  using Cambio = std::function<void()>;

  /// A row deleted: carried out before any choice, which then finds that row gone.
  void Eliminar(Cambio cambio);
  /// "Forget data": no employee chosen before it stands.
  void Olvidar(Cambio cambio);
  /// An employee chosen: it replaces the one chosen before.
  void Elegir(Cambio cambio);
  /// A quit: the last thing done, and no employee chosen before it stands.
  void Salir(Cambio cambio);

  bool empty() const { return eliminaciones.empty() && !eleccion && !salida; }
  /// Something is kept that changes the employees, not just a quit.
  bool CambiaEmpleados() const { return !eliminaciones.empty() || eleccion; }
  /// Takes every change kept, in the order they are carried out, and leaves none.
  std::vector<Cambio> Tomar();

 private:
  std::vector<Cambio> eliminaciones;
  Cambio eleccion;
  Cambio salida;
};
