#pragma once
// The four filling notices every folder keeps: three fixed tips that a click on certain cells
// of an expense spreadsheet brings up, and the folder's own notice (DES_AVIS_ENTR) shown each
// time the folder is opened. Each is its own object, so the user's "Sempre exibir este aviso"
// applies to one notice of one folder.

#include "base/MensagemUsuario.h"

namespace tavro {

class TPasta;

inline const QString AvisoMagisterio = QStringLiteral(
    "Esta conta refere-se à remuneração dos profissionais do magistério em efetivo exercício.");
inline const QString AvisoOutrosProfissionais = QStringLiteral(
    "Esta conta refere-se as despesas diversas consideradas como de manutenção e "
    "desenvolvimento do ensino.");
inline const QString AvisoDespesaOrcada = QStringLiteral(
    "Caso o seu município não disponha do detalhamento de Despesa Orçada por "
    "subelemento informe em Outras Despesas.");

struct AvisosPasta {
    AvisosPasta();

    TMensagemUsuario magisterio;
    TMensagemUsuario outrosProfissionais;
    TMensagemUsuario despesaOrcada;
    TMensagemUsuario entrada;  // its text is the folder's DES_AVIS_ENTR when shown

    // The menu's "Dicas de preenchimento": every one of the four on or off.
    void defineSempreExibir(bool sempre);
};

// What a click on the cell at item position `posicaoItem` and column position `posicaoColuna`
// brings up in a folder of kind "E" (nothing in other kinds, nor outside the item rows): the
// walk from the row up through its parents stops at the first name holding "PROFISSIONAIS DO
// MAGISTÉRIO" (that tip) or "OUTROS PROFISSIONAIS DE EDUCAÇÃO" (the other), or at a top-level
// row; then a column of class DO brings up its own tip.
void ExibeAvisosClique(TPasta& pasta, int posicaoItem, int posicaoColuna);
// The folder's own notice, when it has one.
void ExibeAvisoEntrada(TPasta& pasta);

}  // namespace tavro
