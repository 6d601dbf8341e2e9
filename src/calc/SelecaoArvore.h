#pragma once
// The selection rules every calculated value is built from: which folders of the tree a formula
// reads and which cells of them, each read as an exact amount.
//
// Missing metadata reads 0 everywhere: a folder that is absent, a column class the folder does
// not have, an account row it does not have, a folder without accumulator 4, a supplementary
// cell outside its table. The folders are looked up in the tree on every use, never kept, so
// the rules always see the tree as it is (a rebuilt tree cannot leave a stale folder behind).
//
// Rows are found by account code as the folder's item list finds them: a 12-character code
// (11 in 2005) is compared with the full account code, any other with the account number.

#include "calc/DecimalExato.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tavro {

class FonteCalculo;
class TArvore;
class TPasta;

class SelecaoArvore {
public:
    SelecaoArvore(TArvore& arvore, const FonteCalculo& fonte) : arvore_(arvore), fonte_(fonte) {}

    TArvore& arvore() const { return arvore_; }

    // The first folder before the indirect position with IDN_DESP_RECE "R", IDN_DIRE_INDI "D"
    // and kind "E"; null when none.
    TPasta* pastaReceitaDireta() const;
    // The consolidated folders: walking from the last node back to position 1, the last folder
    // of kind "C" with IDN_DESP_RECE "R" (revenue), or with another letter (expense).
    TPasta* consolidadaReceita() const;
    TPasta* consolidadaDespesa() const;
    // The first folder of kind "I" and class `classe` before the indirect position.
    TPasta* informacaoDireta(const QString& classe) const;

    // Rule D: the first row of `codigo` in the column of class `classe` of the direct revenue
    // folder. Rule C is the same read on a consolidated folder.
    DecimalExato direta(const QString& codigo, const QString& classe) const;
    // Rule Dall: every row of `codigo` in that folder and column.
    DecimalExato diretaTodas(const QString& codigo, const QString& classe) const;
    // Rule R: every row of `codigo` in the column of class `classe` of every leaf folder of
    // kind "E" with IDN_DESP_RECE "R" (direct administration and every institution).
    DecimalExato receitas(const QString& codigo, const QString& classe) const;

    // Cell reads on one folder (null reads 0).
    static bool temColuna(const TPasta* pasta, const QString& classe);
    static bool temLinha(const TPasta* pasta, const QString& codigo);
    // The first row of `codigo`, column of class `classe`.
    static DecimalExato celula(const TPasta* pasta, const QString& codigo, const QString& classe);
    // The amount of the cell (c, r) exactly, as DecimalExato::DeTexto reads its text (a plain
    // amount is taken from its cents, without the text).
    static DecimalExato valorCelula(const TPasta& pasta, int c, int r);
    // Every row of `codigo`, column of class `classe`.
    static DecimalExato celulas(const TPasta* pasta, const QString& codigo, const QString& classe);
    // The accumulator with COD_ACUM `codigo` (the last one carrying the code) in the column of
    // class `classe`.
    static DecimalExato acumulador(const TPasta* pasta, int codigo, const QString& classe);
    // Rule T: accumulator 4, the folder's total.
    static DecimalExato total(const TPasta* pasta, const QString& classe) {
        return acumulador(pasta, 4, classe);
    }

    // A cell of supplementary table `tabela` of a kind "I" folder (rule 8 reads these).
    DecimalExato informacao(const TPasta* pasta, int tabela, int coluna, int linha) const;

    // Rule 7: COD_EXIB when the show-code flag is set and COD_EXIB is not empty, otherwise the
    // COD_EXIB of the parent folder (empty when the parent is not a folder).
    QString codigoPasta(int posicao) const;

    // Calls `visita(pasta, posicao)` for every folder in tree order.
    void paraCadaPasta(const std::function<void(TPasta&, int)>& visita) const;
    // Rule 6: every leaf folder with COD_GRUP 3 and IDN_DESP_RECE "D" (the direct
    // administration's and every institution's), in tree order.
    void paraCadaGrupo3(const std::function<void(TPasta&, int)>& visita) const;
    // Whether the folder at `posicao` has children in the tree.
    bool temFilhos(int posicao) const;

private:
    TPasta* consolidada(bool receita) const;

    TArvore& arvore_;
    const FonteCalculo& fonte_;
};

// Whether `texto` is one of `lista`.
inline bool UmDe(const QString& texto, std::initializer_list<const char*> lista) {
    for (const char* item : lista) {
        if (texto == QLatin1String(item)) {
            return true;
        }
    }
    return false;
}

}  // namespace tavro
