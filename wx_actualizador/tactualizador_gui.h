// Layout of the updater's small dialog: a label and the download gauge. Connects no handlers.
#pragma once
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

class TActualizadorGUI : public wxDialog {
 public:
  TActualizadorGUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP);
  ~TActualizadorGUI() override = default;

  wxStaticText* etiqueta;
  wxGauge* gauge;
};
