// The yardstick of the benchmarks: the toolkit's bare frame, shown as soon as it can be. With the
// argument "reloj" it also rewrites a label every second, as a clock does (the floor of a program
// that shows the time).
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/timer.h>

class MarcoVacio : public wxApp {
 public:
  bool OnInit() override {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(420, 560));
    if (argc > 1 && argv[1] == "reloj") {
      auto* reloj = new wxStaticText(marco, wxID_ANY, "00:00:00");
      temporizador.Bind(wxEVT_TIMER, [reloj, s = 0](wxTimerEvent&) mutable {
        ++s;
        reloj->SetLabel(wxString::Format("%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60));
      });
      temporizador.Start(1000);
    }
    marco->Show();
    return true;
  }

 private:
  wxTimer temporizador;
};

wxIMPLEMENT_APP(MarcoVacio);
