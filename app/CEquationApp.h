// The application: the title screen, then the main window, then the end.
#pragma once

class CEquationApp {
public:
    // Runs the title screen and then the main window, each modally; returns the
    // process's exit status once the main window has closed.
    int InitInstance();
};
