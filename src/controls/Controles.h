#pragma once
// Colouring and enabling of input controls, and the rejection of a field in a dialog.

#include <QString>

class QWidget;

namespace tavro {

// Read-only or disabled input controls are silver (192, 192, 192), with dark grey text when
// disabled, and leave the tab order;
// editable ones get the standard window colour and a tab stop. Other controls (radio buttons,
// check boxes) follow their enabled state only. "Disabled" is the control's own state or that of
// a container inside its window: a disabled window (under a status window) recolours nothing.
void AjustaCorCampo(QWidget* controle);
// Enables or disables every control inside `container` except labels, colouring each input
// control and recursing into children; radio groups are switched but not recursed into.
void HabilitaControles(QWidget* container, bool habilitado);
// When `condicao` holds: shows `mensagem` in an error box, gives the focus to `controle`,
// restores the normal cursor and aborts the current action silently (raises EAbort).
void RejeitaCampo(bool condicao, const QString& mensagem, QWidget* controle);

}  // namespace tavro
