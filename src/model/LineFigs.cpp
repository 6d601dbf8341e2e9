#include "model/LineFigs.h"

#include "base/Excecao.h"
#include "base/Log.h"
#include "model/ItensPasta.h"

#include <algorithm>

namespace tavro {

int TLineFigs::FigOfValue(QChar valor) {
    const char16_t c = valor.unicode();
    if (c == u'0') {
        return FigNada;
    }
    if (c >= u'1' && c <= u'7') {
        return c - u'1';
    }
    if (c == u'8') {
        return FigNo;
    }
    const EConversao erro(
        QStringLiteral("O valor \"%1\" não é válido para o método TLineFigs.FigOfValue.")
            .arg(valor));
    GravaLog(QStringLiteral("TLineFigs.FigOfValue: ") + erro.mensagem());
    throw erro;
}

QChar TLineFigs::ValueOfFig(int figura) {
    if (figura == FigNada) {
        return QLatin1Char('0');
    }
    if (figura == FigNo) {
        return QLatin1Char('8');
    }
    return QChar(u'1' + std::clamp(figura, 0, 6));
}

TLineFigs TLineFigs::DeTexto(const QString& texto) {
    std::vector<int> figuras;
    figuras.reserve(static_cast<size_t>(texto.size()));
    for (QChar c : texto) {
        figuras.push_back(FigOfValue(c));
    }
    return TLineFigs(std::move(figuras));
}

QString TLineFigs::texto() const {
    QString r;
    r.reserve(quantidade());
    for (int f : figuras_) {
        r.append(ValueOfFig(f));
    }
    return r;
}

std::vector<TLineFigs> CalculaLineFigs(const TListaItem& itens, int acumuladores) {
    const int n = itens.quantidade();
    auto nivel = [&](int p) { return std::max(itens.item(p)->nivel(), 0); };

    // Whether each row has a later sibling: scanning forward, the first row not deeper than it
    // is at its own level. Found backwards in one pass: `visto[l]` tells whether a row of level
    // l follows before any shallower one.
    std::vector<bool> temIrmao(static_cast<size_t>(n), false);
    std::vector<bool> visto;
    for (int p = n - 1; p >= 0; --p) {
        const int l = nivel(p);
        if (static_cast<int>(visto.size()) <= l) {
            visto.resize(static_cast<size_t>(l) + 1, false);
        }
        temIrmao[static_cast<size_t>(p)] = visto[static_cast<size_t>(l)];
        visto[static_cast<size_t>(l)] = true;
        std::fill(visto.begin() + l + 1, visto.end(), false);
    }

    std::vector<TLineFigs> linhas;
    linhas.reserve(static_cast<size_t>(1 + n + acumuladores));
    linhas.emplace_back();
    // caminho[d]: whether the latest row of level d (an ancestor of the current row) has later
    // siblings, so that its parent's line runs on past the current row.
    std::vector<bool> caminho;
    for (int p = 0; p < n; ++p) {
        const int l = nivel(p);
        caminho.resize(static_cast<size_t>(l) + 1, false);
        caminho[static_cast<size_t>(l)] = temIrmao[static_cast<size_t>(p)];
        std::vector<int> figuras(static_cast<size_t>(l) + 1, FigNada);
        for (int d = 0; d + 1 < l; ++d) {
            figuras[static_cast<size_t>(d)] =
                caminho[static_cast<size_t>(d) + 1] ? FigVertical : FigNada;
        }
        if (l >= 1) {
            figuras[static_cast<size_t>(l) - 1] =
                temIrmao[static_cast<size_t>(p)] ? FigRamo : FigUltimoRamo;
        }
        figuras[static_cast<size_t>(l)] = itens.temFilhos(p) ? FigNoComFilhos : FigNo;
        linhas.emplace_back(std::move(figuras));
    }
    for (int k = 0; k < acumuladores; ++k) {
        linhas.emplace_back(std::vector<int>{FigNo});
    }
    return linhas;
}

}  // namespace tavro
