/*
 * Carries out the spreadsheet menu actions over a TArvore by walking its positions and acting on
 * each folder it holds; nodes that are not folders are skipped. The fill and clear actions first
 * ask through the user interaction, and the answer chooses between the selected folder alone and
 * the whole tree. A random draw comes from the caller's Sorteio or from the global generator.
 */
#include "model/AcoesPlanilhas.h"

#include "base/ConvencoesLocais.h"
#include "base/InteracaoUsuario.h"
#include "model/Arvore.h"
#include "model/Pasta.h"

#include <QRandomGenerator>

namespace tavro {

namespace {

// A random amount from 0 to 99.999,99: an integer below 10 000 000 in cents.
QString ValorAleatorio(const Sorteio& sorteio) {
    // The draw is below 10 000 000, so the whole part has at most five digits: 1234567 gives
    // "12345", the separator, "67"; 5 gives "0", the separator, "05", because the cents are padded
    // to two digits.
    const quint32 centavos = sorteio(10000000u);
    return QString::number(centavos / 100) + Convencoes().separadorDecimal +
           QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

void PreencheFolha(TPasta& pasta, const Sorteio& sorteio) {
    // A folder not yet loaded is loaded before its items and columns are read.
    if (!pasta.carregada()) {
        pasta.carrega();
    }
    const TListaItem& itens = pasta.itens();
    for (int c = 0; c < pasta.colunas().quantidade(); ++c) {
        for (int r = 0; r < itens.quantidade(); ++r) {
            // Only rows with no child rows are written; a parent row gets nothing here.
            if (!itens.temFilhos(r)) {
                pasta.defineCelula(c, r, ValorAleatorio(sorteio), true);
            }
        }
    }
}

// Fills one folder; returns whether it took anything. `sequencia` is the next consecutive
// number for folders of other content.
bool PreenchePasta(TPasta& pasta, const Sorteio& sorteio, int& sequencia) {
    if (PastaFolhaEntrada(pasta)) {
        PreencheFolha(pasta, sorteio);
        return true;
    }
    // The number comes back advanced by what the folder took, so an unchanged number means nothing
    // was filled.
    const int anterior = sequencia;
    sequencia = pasta.preencheSequencia(sequencia);
    return sequencia != anterior;
}

}  // namespace

void DefineDicasPreenchimento(TArvore& arvore, bool ligadas) {
    for (int i = 0; i < arvore.quantidade(); ++i) {
        if (TPasta* p = arvore.pasta(i)) {
            p->avisos().defineSempreExibir(ligadas);
        }
    }
}

void DefineNomesContas(TArvore& arvore, bool mostra, TPasta* primeira) {
    // The folder on screen is switched and pending messages run before the loop; the loop then
    // switches it again along with every other folder of kind "E".
    if (primeira && primeira->tipoPasta() == QLatin1String("E")) {
        primeira->defineMostraNomes(mostra);
        Interacao().processaPendentes();
    }
    for (int i = 0; i < arvore.quantidade(); ++i) {
        TPasta* p = arvore.pasta(i);
        if (p && p->tipoPasta() == QLatin1String("E")) {
            p->defineMostraNomes(mostra);
        }
    }
}

bool PastaFolhaEntrada(const TPasta& pasta) {
    if (pasta.tipoPasta() != QLatin1String("E")) {
        return false;
    }
    const TArvore* arvore = pasta.arvore();
    // A folder outside any tree counts as a leaf; inside one, the next node being deeper means it
    // has children.
    return arvore == nullptr || !arvore->temFilhos(arvore->posicao(&pasta));
}

int PreencheAleatoriamente(TArvore& arvore, TPasta* selecionada, const Sorteio& sorteio) {
    // An empty Sorteio falls back to the global generator.
    const Sorteio sorteia = sorteio ? sorteio : [](quint32 limite) {
        return QRandomGenerator::global()->bounded(limite);
    };
    const Resposta r = Interacao().pergunta(
        QStringLiteral("Deseja realmente preencher randomicamente a planilha?"),
        Botoes::SimNaoSimParaTodos, Icone::Pergunta, Resposta::Nao);
    int sequencia = 1;
    if (r == Resposta::Sim) {
        // A plain yes with no selected folder fills nothing and returns 0; the sequence starts at
        // 1 in both branches.
        return selecionada && PreenchePasta(*selecionada, sorteia, sequencia) ? 1 : 0;
    }
    // No, or any other answer, leaves everything as it is.
    if (r != Resposta::SimParaTodos) {
        return 0;
    }
    int preenchidas = 0;
    for (int i = 0; i < arvore.quantidade(); ++i) {
        if (TPasta* p = arvore.pasta(i); p && PreenchePasta(*p, sorteia, sequencia)) {
            ++preenchidas;
        }
    }
    Interacao().informacao(QStringLiteral("Planilhas preenchidas."));
    return preenchidas;
}

bool LimpaPlanilhas(TArvore& arvore, TPasta* selecionada) {
    const Resposta r =
        Interacao().pergunta(QStringLiteral("Deseja realmente apagar o conteúdo da planilha?"),
                             Botoes::SimNaoSimParaTodos, Icone::Pergunta, Resposta::Nao);
    if (r == Resposta::Sim) {
        // A plain yes clears the selected folder whatever its kind, while yes-to-all below touches
        // only leaf folders of kind "E".
        if (!selecionada) {
            return false;
        }
        selecionada->limpaValores();
        return true;
    }
    if (r != Resposta::SimParaTodos) {
        return false;
    }
    for (int i = 0; i < arvore.quantidade(); ++i) {
        if (TPasta* p = arvore.pasta(i); p && PastaFolhaEntrada(*p)) {
            p->limpaValores();
        }
    }
    // Yes-to-all returns true even when the tree held no folder that qualified.
    return true;
}

}  // namespace tavro
