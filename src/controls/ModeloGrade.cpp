/*
 * Keeps the grid's texts in textos_ at index row * colunas_ + col, beside the read-only and format
 * mark sets, and serves them to Qt views as a table model. Structural changes build a new vector,
 * move the surviving texts into it, adjust the mark sets and fixed counts, and reset the model.
 * Single-cell changes go through avisaCelula, which emits dataChanged for that cell. setData is
 * the editor's path: it checks editing, fixed and read-only state, stores through defineTexto and
 * then emits celulaEditada.
 */
#include "controls/ModeloGrade.h"

#include <algorithm>

namespace tavro {

namespace {

const QString& Vazio() {
    // A static empty string lets texto return a reference even for coordinates outside the grid.
    static const QString vazio;
    return vazio;
}

}  // namespace

ModeloGrade::ModeloGrade(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloGrade::defineDimensoes(int colunas, int linhas) {
    // Negative counts become 0, so the grid can be emptied but never has a negative size.
    colunas = std::max(colunas, 0);
    linhas = std::max(linhas, 0);
    if (colunas == colunas_ && linhas == linhas_) {
        return;
    }
    beginResetModel();
    // The new vector starts all empty; only the rectangle common to both sizes is moved. Going
    // from 3x2 to 2x4, cell (1,1) moves from index 1*3+1 = 4 to 1*2+1 = 3.
    QList<QString> novos(static_cast<qsizetype>(colunas) * linhas);
    const int c = std::min(colunas, colunas_);
    const int l = std::min(linhas, linhas_);
    for (int row = 0; row < l; ++row) {
        for (int col = 0; col < c; ++col) {
            novos[static_cast<qsizetype>(row) * colunas + col] =
                std::move(textos_[static_cast<qsizetype>(row) * colunas_ + col]);
        }
    }
    textos_.swap(novos);
    colunas_ = colunas;
    linhas_ = linhas;
    // Fixed counts and marks are cut to the new size to keep them inside the grid.
    colunasFixas_ = std::min(colunasFixas_, colunas_);
    linhasFixas_ = std::min(linhasFixas_, linhas_);
    somenteLeitura_.recorta(colunas_, linhas_);
    formatos_.recorta(colunas_, linhas_);
    endResetModel();
}

void ModeloGrade::defineFixas(int colunas, int linhas) {
    // Fixed counts are limited to the current dimensions, so defineDimensoes must come first when
    // both grow.
    colunas = std::clamp(colunas, 0, colunas_);
    linhas = std::clamp(linhas, 0, linhas_);
    if (colunas == colunasFixas_ && linhas == linhasFixas_) {
        return;
    }
    // Only the flags change; a reset makes every view ask for them again.
    beginResetModel();
    colunasFixas_ = colunas;
    linhasFixas_ = linhas;
    endResetModel();
}

const QString& ModeloGrade::texto(int col, int row) const {
    if (!dentro(col, row)) {
        return Vazio();
    }
    // The reference points into textos_, whose buffer is replaced by every structural change.
    return textos_[static_cast<qsizetype>(row) * colunas_ + col];
}

// Unlike setData, this checks neither edicao_, fixed nor read-only cells, and emits no
// celulaEditada.
void ModeloGrade::defineTexto(int col, int row, const QString& texto) {
    if (!dentro(col, row)) {
        return;
    }
    QString& atual = textos_[static_cast<qsizetype>(row) * colunas_ + col];
    if (atual == texto) {
        return;
    }
    atual = texto;
    avisaCelula(col, row);
}

void ModeloGrade::limpaDados() {
    // With no data cells nothing is cleared, which also keeps index(linhas_ - 1, ...) from being
    // asked with a zero count.
    if (colunasFixas_ >= colunas_ || linhasFixas_ >= linhas_) {
        return;
    }
    for (int row = linhasFixas_; row < linhas_; ++row) {
        for (int col = colunasFixas_; col < colunas_; ++col) {
            textos_[static_cast<qsizetype>(row) * colunas_ + col].clear();
        }
    }
    Q_EMIT dataChanged(index(linhasFixas_, colunasFixas_), index(linhas_ - 1, colunas_ - 1));
}

void ModeloGrade::defineSomenteLeitura(int col, int row, bool ligado) {
    if (!dentro(col, row) || somenteLeitura_.contem(col, row) == ligado) {
        return;
    }
    if (ligado) {
        somenteLeitura_.inclui(col, row);
    } else {
        somenteLeitura_.remove(col, row);
    }
    avisaCelula(col, row);
}

void ModeloGrade::limpaSomenteLeitura() {
    if (somenteLeitura_.quantidade() == 0) {
        return;
    }
    somenteLeitura_.limpa();
    // On an empty grid there is no valid index to report, so no signal is sent.
    if (colunas_ > 0 && linhas_ > 0) {
        Q_EMIT dataChanged(index(0, 0), index(linhas_ - 1, colunas_ - 1));
    }
}

void ModeloGrade::defineFormato(int col, int row, int codigo) {
    // Code 0 also goes to TCellsFormat::defineFormato, which drops the cell's entry.
    if (!dentro(col, row) || formatos_.formato(col, row) == codigo) {
        return;
    }
    formatos_.defineFormato(col, row, codigo);
    avisaCelula(col, row);
}

void ModeloGrade::insereColuna(int indice, bool fixa) {
    // indice equal to colunas_ appends a column at the right end.
    indice = std::clamp(indice, 0, colunas_);
    beginResetModel();
    const int novas = colunas_ + 1;
    QList<QString> textos(static_cast<qsizetype>(novas) * linhas_);
    for (int row = 0; row < linhas_; ++row) {
        for (int col = 0; col < colunas_; ++col) {
            // Inserting at 1 in a 3-column grid: column 0 stays, 1 goes to 2, 2 goes to 3, and the
            // new column 1 is left empty.
            const int destino = col >= indice ? col + 1 : col;
            textos[static_cast<qsizetype>(row) * novas + destino] =
                std::move(textos_[static_cast<qsizetype>(row) * colunas_ + col]);
        }
    }
    textos_.swap(textos);
    colunas_ = novas;
    somenteLeitura_.insereColuna(indice);
    formatos_.insereColuna(indice);
    if (fixa) {
        // The min keeps the fixed count within the column count.
        colunasFixas_ = std::min(colunasFixas_ + 1, colunas_);
    }
    endResetModel();
}

void ModeloGrade::removeColuna(int indice) {
    if (indice < 0 || indice >= colunas_) {
        return;
    }
    beginResetModel();
    const int novas = colunas_ - 1;
    QList<QString> textos(static_cast<qsizetype>(novas) * linhas_);
    for (int row = 0; row < linhas_; ++row) {
        for (int col = 0; col < colunas_; ++col) {
            if (col != indice) {
                const int destino = col > indice ? col - 1 : col;
                textos[static_cast<qsizetype>(row) * novas + destino] =
                    std::move(textos_[static_cast<qsizetype>(row) * colunas_ + col]);
            }
        }
    }
    textos_.swap(textos);
    colunas_ = novas;
    somenteLeitura_.removeColuna(indice);
    formatos_.removeColuna(indice);
    // Removing a column left of the boundary moves the boundary one column left: with two fixed
    // columns, removing column 1 leaves one.
    if (indice < colunasFixas_) {
        --colunasFixas_;
    }
    endResetModel();
}

void ModeloGrade::defineEdicao(bool habilitada) {
    if (habilitada == edicao_) {
        return;
    }
    edicao_ = habilitada;
    // The editable flag of every cell depends on edicao_, so the whole grid is reported as
    // changed.
    if (colunas_ > 0 && linhas_ > 0) {
        Q_EMIT dataChanged(index(0, 0), index(linhas_ - 1, colunas_ - 1));
    }
}

int ModeloGrade::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : linhas_;
}

int ModeloGrade::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colunas_;
}

QVariant ModeloGrade::data(const QModelIndex& index, int role) const {
    // Other roles get an empty QVariant, so views use their defaults for them.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return QVariant();
    }
    return texto(index.column(), index.row());
}

bool ModeloGrade::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const int col = index.column();
    const int row = index.row();
    if (!edicao_ || fixa(col, row) || somenteLeitura(col, row)) {
        return false;
    }
    const QString novo = value.toString();
    if (novo == texto(col, row)) {
        // An unchanged text is a successful commit but sends no celulaEditada.
        return true;
    }
    // defineTexto emits dataChanged before celulaEditada is sent, so a listener already reads the
    // new text.
    defineTexto(col, row, novo);
    Q_EMIT celulaEditada(col, row, novo);
    return true;
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    const int col = index.column();
    const int row = index.row();
    if (fixa(col, row)) {
        // Without ItemIsEnabled and ItemIsSelectable, a fixed cell cannot be selected or edited.
        return Qt::ItemNeverHasChildren;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (edicao_ && !somenteLeitura(col, row)) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

void ModeloGrade::avisaCelula(int col, int row) {
    // QAbstractItemModel::index takes the row first, the reverse of this class's (col, row) order.
    const QModelIndex i = index(row, col);
    Q_EMIT dataChanged(i, i);
}

}  // namespace tavro
