/*
 * Turns the expense folders of a tree into summary lines. LinhasQuadroResumo walks the folders in
 * tree order, picks each leaf's line name, and gets or creates that line through Linha. Soma then
 * adds the folder's DL cells for the listed accounts, and its accumulator 4, into the line. Each
 * sum is written back as text rounded by TextoValor.
 */
#include "model/QuadroResumo.h"

#include "base/Numeros.h"
#include "model/Arvore.h"
#include "model/Centavos.h"
#include "model/Pasta.h"

#include <QSet>

#include <algorithm>

namespace tavro {

namespace {

// The folders whose own name titles their line even without a shown code.
bool PastaComLinhaPropria(const TPasta& pasta) {
    // Codes 217 to 220 take their own name even when no display code is shown.
    const int codigo = pasta.codigo();
    return (codigo >= 217 && codigo <= 220) ||
           (pasta.exibeCodigo() && !pasta.codigoExibicao().isEmpty());
}

QString TextoValor(double v) {
    const auto centavos = Centavos(v);
    // Without a Centavos value, the number is formatted with the "0.00" pattern instead.
    return centavos ? TextoCentavos(*centavos) : FormataNumero(v, QStringLiteral("0.00"));
}

TPasta* Linha(std::vector<std::unique_ptr<TPasta>>& linhas, const QString& nome, int ano) {
    // Names match ignoring letter case, so "Creche" and "CRECHE" feed one line.
    for (const auto& l : linhas) {
        if (l->nome().compare(nome, Qt::CaseInsensitive) == 0) {
            return l.get();
        }
    }
    auto linha = std::make_unique<TPasta>();
    linha->defineAno(ano);
    linha->defineTipoPasta(QStringLiteral("E"));
    linha->defineDespesaReceita(QStringLiteral("D"));
    linha->defineNome(nome);
    linhas.push_back(std::move(linha));
    return linhas.back().get();
}

void Soma(const TPasta& pasta, TPasta& linha) {
    const int s = pasta.colunas().localizaPorClasse(QStringLiteral("DL"));
    // Only the first folder with a DL column gives the line its column; later folders reuse it.
    if (s >= 0 && linha.colunas().quantidade() == 0) {
        linha.colunas().adiciona(pasta.colunas().coluna(s)->copia());
    }
    const int destino = linha.colunas().localizaPorClasse(QStringLiteral("DL"));
    static const QSet<QString> contas(ContasQuadroResumo.begin(), ContasQuadroResumo.end());
    for (int r = 0; r < pasta.itens().quantidade(); ++r) {
        const TItem& item = *pasta.itens().item(r);
        const QString conta = item.numeroConta();
        // Accounts outside ContasQuadroResumo are not summed.
        if (!contas.contains(conta)) {
            continue;
        }
        int alvo = linha.itens().localizaPorCodigo(conta);
        if (alvo < 0) {
            // The first folder to bring an account adds a copy of its item as the row.
            alvo = linha.itens().adiciona(item.copia());
        }
        linha.defineCelula(destino, alvo,
                           TextoValor(linha.celula(destino, alvo) + pasta.celula(s, r)), false);
    }
    // A folder without accumulator 4 adds only its rows.
    const int k = pasta.acumuladores().localizaPorCodigo(4);
    if (k < 0) {
        return;
    }
    if (linha.acumuladores().quantidade() == 0) {
        linha.acumuladores().adiciona(pasta.acumuladores().acumulador(k)->copia());
    }
    const int ka = linha.acumuladores().localizaPorCodigo(4);
    linha.defineCelulaAcumulador(
        destino, ka,
        TextoValor(linha.celulaAcumulador(destino, ka) + pasta.celulaAcumulador(s, k)));
}

}  // namespace

std::vector<std::unique_ptr<TPasta>> LinhasQuadroResumo(const TArvore& arvore) {
    std::vector<std::unique_ptr<TPasta>> linhas;
    QString grupo;
    for (int i = 0; i < arvore.quantidade(); ++i) {
        const TPasta* pasta = arvore.pasta(i);
        if (!pasta || pasta->despesaReceita() != QLatin1String("D") ||
            pasta->tipoPasta() != QLatin1String("E") || pasta->classe() == QLatin1String("O")) {
            continue;
        }
        if (arvore.temFilhos(i)) {
            // Leaves after this folder take its name until the next grouping folder.
            grupo = pasta->nomeExibicao();
            continue;
        }
        // With grouping folder "Ensino Fundamental", a leaf without a shown code joins that line,
        // while code 218 gets its own.
        const QString nome = PastaComLinhaPropria(*pasta) ? pasta->nomeExibicao() : grupo;
        TPasta* linha = Linha(linhas, nome, arvore.ano());
        // A folder that is not loaded still creates its line, which stays empty.
        if (pasta->carregada()) {
            Soma(*pasta, *linha);
        }
    }
    // Stable, so lines with equal names keep the order they were created in.
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
        return a->nome().compare(b->nome(), Qt::CaseInsensitive) < 0;
    });
    return linhas;
}

}  // namespace tavro
