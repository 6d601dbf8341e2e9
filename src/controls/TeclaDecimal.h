#pragma once
// The numeric keypad's decimal key sends "." on a US keypad layout, and a Brazilian user
// pressing it means the decimal comma. Number cells and fields pass their key events through
// here first, so that key types the local decimal separator whatever the layout sends.

#include <memory>

class QKeyEvent;

namespace tavro {

// The same key press with the local decimal separator as its text, when `evento` is the
// keypad's decimal key sending another separator; null otherwise (use the event as it is).
std::unique_ptr<QKeyEvent> TeclaDecimalLocal(const QKeyEvent& evento);

}  // namespace tavro
