/*
 * Answers a cell click in an expense folder by walking the clicked row and its parents for two
 * account names, each bringing up its folder's own notice. A column of class DO then brings up a
 * third notice, whether or not a name matched. The folder's opening notice takes its text from the
 * folder just before being shown.
 */
#include "model/AvisosPasta.h"

#include "model/Pasta.h"

namespace tavro {

AvisosPasta::AvisosPasta() {
    magisterio.texto = AvisoMagisterio;
    outrosProfissionais.texto = AvisoOutrosProfissionais;
    despesaOrcada.texto = AvisoDespesaOrcada;
}

void AvisosPasta::defineSempreExibir(bool sempre) {
    magisterio.defineSempreExibir(sempre);
    outrosProfissionais.defineSempreExibir(sempre);
    despesaOrcada.defineSempreExibir(sempre);
    entrada.defineSempreExibir(sempre);
}

void ExibeAvisosClique(TPasta& pasta, int posicaoItem, int posicaoColuna) {
    if (pasta.tipoPasta() != QLatin1String("E")) {
        return;
    }
    const TListaItem& itens = pasta.itens();
    if (posicaoItem < 0 || posicaoItem >= itens.quantidade()) {
        return;
    }
    static const QString magisterio = QStringLiteral("PROFISSIONAIS DO MAGISTÉRIO");
    static const QString outros = QStringLiteral("OUTROS PROFISSIONAIS DE EDUCAÇÃO");
    // The walk goes up one parent at a time and ends at the first matching name or once posicaoPai
    // gives a negative position. At most one of the two name tips is shown per click.
    for (int p = posicaoItem; p >= 0; p = itens.posicaoPai(p)) {
        const QString nome = itens.item(p)->nome().toUpper();
        if (nome.contains(magisterio)) {
            pasta.avisos().magisterio.ExibeMensagem();
            break;
        }
        if (nome.contains(outros)) {
            pasta.avisos().outrosProfissionais.ExibeMensagem();
            break;
        }
    }
    // coluna() is null for a column position outside the list, so such a click shows no column
    // tip.
    const TColuna* coluna = pasta.colunas().coluna(posicaoColuna);
    if (coluna && coluna->classe() == QLatin1String("DO")) {
        pasta.avisos().despesaOrcada.ExibeMensagem();
    }
}

void ExibeAvisoEntrada(TPasta& pasta) {
    TMensagemUsuario& aviso = pasta.avisos().entrada;
    // The text is copied from the folder on every call, so the latest DES_AVIS_ENTR is the one
    // shown.
    aviso.texto = pasta.aviso();
    aviso.ExibeMensagem();
}

}  // namespace tavro
