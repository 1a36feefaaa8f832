// The boxes waiting for a click when the session ends: each modal loop nested in the main one
// keeps the program from ending until it returns, and nobody is left to click. GUI thread only.
#pragma once

/// Ends every open modal box as if it had been closed (Cancel or the window's close button).
void CerrarCajasModales();
