#pragma once
// The supplementary-information frame of a folder of kind "I": a title line and the groups
// "Tabela 1" ... "Tabela 6", each with one grid whose first row and first column are fixed
// headings and whose data cells are numeric ("-" when empty). Tables the folder's class does not
// use (4 and 6 outside class F) are hidden.
//
// Bound to one folder with vincula(); it follows its tables (rebuilt, cleared or written from
// elsewhere) and lets go of them when they are freed (the folder changed kind or is gone).
// Every edit typed into a grid is written into the folder as an edit (the folder's change
// notification runs, has-values is updated) and announced with `alterado` (the folder is
// pasta()).

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;

namespace tavro {

class TPasta;
class TInfComplementares;
class TVariantGrid;

class TfrmPastaInfComp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPastaInfComp(QWidget* parent = nullptr);
    ~TfrmPastaInfComp() override;

    // Shows the folder's tables; null, or a folder of another kind, empties the frame.
    void vincula(TPasta* pasta);
    TPasta* pasta() const { return pasta_; }
    // Lays the grids out again from the tables.
    void atualiza();

    QLabel* titulo() const { return titulo_; }
    // Table t (1..6): its group and its grid.
    QGroupBox* grupo(int t) const { return grupos_[static_cast<size_t>(t - 1)]; }
    TVariantGrid* grade(int t) const { return grades_[static_cast<size_t>(t - 1)]; }

Q_SIGNALS:
    void alterado();

private:
    void solta();
    void evento(int t, int c, int r);
    void editada(int t, int c, int r, const QString& texto);

    TPasta* pasta_ = nullptr;
    TInfComplementares* tabelas_ = nullptr;
    int observador_ = 0;
    bool escrevendo_ = false;
    QLabel* titulo_;
    std::array<QGroupBox*, 6> grupos_{};
    std::array<TVariantGrid*, 6> grades_{};
};

}  // namespace tavro
