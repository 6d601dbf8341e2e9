#pragma once
// The summary table read back from its page model: band by band, each value column's heading
// and its thirteen cells, as a reader of the printout sees them.

#include "calc/DecimalExato.h"
#include "reports/ModeloPaginas.h"
#include "reports/RelQuadroResumo.h"

#include <QString>

#include <cmath>
#include <map>
#include <vector>

namespace tavro::teste {

struct ColunaImpressa {
    int banda = 0;  // counted over the whole report
    QString titulo;
    std::vector<QString> celulas;
};

// Value column i (0 to 5) of a band lies between its rule at 15,35 + 37,04 × (i + 1) mm from
// the left margin (10 mm) and the next; the row titles lie left of the first.
inline int ColunaDoTexto(const ItemPagina& item) {
    return static_cast<int>(std::floor((item.x - 100 - 153.5) / 370.4)) - 1;
}

inline std::vector<ColunaImpressa> ColunasImpressas(const ModeloPaginas& modelo) {
    constexpr Decimos Passo = 46;  // between rows
    std::vector<ColunaImpressa> colunas;
    int banda = 0;
    for (const PaginaRelatorio& pagina : modelo.paginas) {
        // A band's rows start at its first row title; its headings are just above.
        std::vector<Decimos> inicios;
        for (const ItemPagina& item : pagina.itens) {
            if (item.texto == TitulosQuadroResumo()[0]) {
                inicios.push_back(item.y);
            }
        }
        for (Decimos y0 : inicios) {
            std::map<int, ColunaImpressa> porColuna;
            for (const ItemPagina& item : pagina.itens) {
                const int c = ColunaDoTexto(item);
                if (item.tipo != ItemPagina::Tipo::Texto || c < 0) {
                    continue;
                }
                if (item.y < y0 && y0 - item.y <= 130) {
                    porColuna[c].titulo += (porColuna[c].titulo.isEmpty() ? "" : " ") + item.texto;
                } else if (item.y >= y0 && (item.y - y0) % Passo == 0 &&
                           (item.y - y0) / Passo < LinhasQuadroResumoRelatorio) {
                    porColuna[c].celulas.push_back(item.texto);
                }
            }
            for (auto& [c, coluna] : porColuna) {
                coluna.banda = banda;
                colunas.push_back(coluna);
            }
            ++banda;
        }
    }
    return colunas;
}

// A printed cell's amount; "-" (a row the line lacks) counts 0.
inline DecimalExato NumeroImpresso(const QString& celula) {
    return celula == QLatin1String("-") ? DecimalExato() : DecimalExato::DeTexto(celula);
}

}  // namespace tavro::teste
