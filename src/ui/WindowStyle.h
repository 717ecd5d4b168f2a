#pragma once
// Window frames and ways of showing the windows that every main window can
// open (About, help).

class Form;
class QWidget;

// A fixed single border: the window keeps its size and has a close box but
// no maximise or minimise button. Call after the window's size is set.
void setFixedSingleBorder(QWidget* window);

// Shows a window modeless; while another window is shown modally, a modeless
// one could not be used, so it is then shown modally on top of that one.
void showModelessOrOnTop(Form* form);
