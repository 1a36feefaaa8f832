// The yardstick of the start-up benchmark: the toolkit's bare frame, shown as soon as it can be.
#include <wx/app.h>
#include <wx/frame.h>

class MarcoVacio : public wxApp {
 public:
  bool OnInit() override {
    (new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(420, 560)))->Show();
    return true;
  }
};

wxIMPLEMENT_APP(MarcoVacio);
