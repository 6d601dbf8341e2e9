#pragma once
// The education-function demonstrative page: the title "Função: 12 (Educação)" and the grid
// `ngrDespConsolSubfun` (4 columns by 41 rows) over the declaration's TDemonstrativoFuncao.
//
// Only the free rows (23-39) take input: the subfunction's name in column 0 and the amounts in
// columns 1-3. Each typed edit goes to the demonstrative (totals, the declaration's changed
// flag) and is announced with `alterado`. The grid follows the demonstrative by itself.
// The heading row is bold; the focused cell is drawn white on blue. The subfunction column
// stays in view while the amount columns scroll.
//
// mostra(arvore) is what the main window calls when the demonstrative node is selected:
// recompute from the folders, then the advisory notice while the filling hints are on.

#include <QWidget>

class QLabel;

namespace tavro {

class TArvore;
class TDemonstrativoFuncao;
class TVariantGrid;

class TfrmDemonstrativoFuncao : public QWidget {
    Q_OBJECT
public:
    // The demonstrative must outlive the page.
    explicit TfrmDemonstrativoFuncao(TDemonstrativoFuncao& demonstrativo,
                                     QWidget* parent = nullptr);
    ~TfrmDemonstrativoFuncao() override;

    // Copies the demonstrative's cells into the grid.
    void atualiza();
    // Recomputes from the tree and shows the advisory (when the hints are on).
    void mostra(const TArvore& arvore);
    // Commits an open cell editor (before saving or leaving the page).
    void confirmaEdicao();

    TVariantGrid* ngrDespConsolSubfun;
    QLabel* lblTitulo;

Q_SIGNALS:
    void alterado();

private:
    void editada(int c, int r, const QString& texto);

    TDemonstrativoFuncao& demonstrativo_;
    int observador_;
    bool escrevendo_ = false;
};

}  // namespace tavro
