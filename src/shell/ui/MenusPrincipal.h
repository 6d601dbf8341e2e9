#pragma once
// The main window's menu bar and tool bar, built from its actions.

class QLabel;
class QMainWindow;

namespace tavro {

struct AcoesPrincipal;

// Menus "Arquivos", "Exibir", "Transmissão", "Relatórios", "Ajuda" and the top-level
// "Atualizar"; records the submenus in `acoes` so their enabled state can be set.
void MontaMenus(QMainWindow& janela, AcoesPrincipal& acoes);
// The tool bar; returns the period label at its right end.
QLabel* MontaBarraFerramentas(QMainWindow& janela, const AcoesPrincipal& acoes);

}  // namespace tavro
