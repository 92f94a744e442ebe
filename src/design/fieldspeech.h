// What a screen reader hears of a text field taking the focus: its focus, once.
#pragma once

namespace design {

// A field that takes the focus by Tab selects its text inside its own focus handling, before
// Qt tells the focus, and a screen reader speaks the selection and then the focus with the
// selection again; one that loses it tells the deselection after the next control's focus.
// From the call on, a field's selection changes reach assistive technology only while the
// field has the focus and that focus has been told: the focus's own announcement says what is
// selected. Every other event passes unchanged. Repeated calls do nothing.
void TellSelectionsAfterFocus();

} // namespace design
