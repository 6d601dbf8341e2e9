#pragma once
// The cells of the value grid: one text per cell in a flat vector (row by row), the read-only
// cells and the format codes. Fixed rows and columns are part of the coordinate space, at the
// top and the left, as in a classic string grid; they are never editable nor selectable.
//
// Invariants: textos_.size() == colunas_ * linhas_; 0 <= fixas <= count in each direction;
// the two cell sets hold no mark outside the grid. Structural changes (counts, column insert
// and delete) reset the model; texts and marks change in place.

#include "controls/ListasCelulas.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace tavro {

class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloGrade(QObject* parent = nullptr);

    int colunas() const { return colunas_; }
    int linhas() const { return linhas_; }
    int colunasFixas() const { return colunasFixas_; }
    int linhasFixas() const { return linhasFixas_; }
    bool dentro(int col, int row) const {
        return col >= 0 && row >= 0 && col < colunas_ && row < linhas_;
    }
    bool fixa(int col, int row) const { return col < colunasFixas_ || row < linhasFixas_; }

    // Keeps the texts of the cells that remain; new cells are empty.
    void defineDimensoes(int colunas, int linhas);
    void defineFixas(int colunas, int linhas);

    const QString& texto(int col, int row) const;
    void defineTexto(int col, int row, const QString& texto);
    // Empties every cell outside the fixed rows and columns.
    void limpaDados();

    bool somenteLeitura(int col, int row) const { return somenteLeitura_.contem(col, row); }
    void defineSomenteLeitura(int col, int row, bool ligado);
    void limpaSomenteLeitura();
    int formato(int col, int row) const { return formatos_.formato(col, row); }
    void defineFormato(int col, int row, int codigo);

    // The column at `indice` (0..colunas) becomes new and empty; the ones from it on move right
    // with their texts and marks. With `fixa`, the fixed columns grow by one.
    void insereColuna(int indice, bool fixa);
    // The later columns move left with their texts and marks; the fixed columns shrink by one
    // when the deleted one was fixed.
    void removeColuna(int indice);

    bool edicaoHabilitada() const { return edicao_; }
    void defineEdicao(bool habilitada);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The cell editor's way in: refused on fixed and read-only cells and while editing is off.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // A typed text was committed into a cell and differs from what it held.
    void celulaEditada(int col, int row, const QString& texto);

private:
    void avisaCelula(int col, int row);

    int colunas_ = 0;
    int linhas_ = 0;
    int colunasFixas_ = 0;
    int linhasFixas_ = 0;
    bool edicao_ = true;
    QList<QString> textos_;
    TCellList somenteLeitura_;
    TCellsFormat formatos_;
};

}  // namespace tavro
