#pragma once
// The top and foot of the declaration's reports: the program's logo, the state and the
// municipality as the main window shows them, the exercise line and the report's title on every
// page, and "Página: N" at the foot. Captions are copied into the bands, so the identification
// need not outlive the call.

#include "reports/Relatorio.h"

#include <QString>

namespace tavro {

class Declaracao;

struct IdentificacaoRelatorio {
    QString nomeUF;
    QString nomeMunicipio;
    int ano = 0;
};

// The names of the declaration's general data and the metadata year.
IdentificacaoRelatorio IdentificacaoDe(const Declaracao& declaracao);

inline const Fonte FonteTexto{9, false};
inline const Fonte FonteNegrito{9, true};
inline const Fonte FonteTitulo{12, true};
// Dense tables.
inline const Fonte FonteMiuda{8, false};
inline const Fonte FonteMiudaNegrito{8, true};

// "Exercício de " + year.
QString TextoExercicio(int ano);

// A bold caption followed by its value on one line; returns the value's label.
Elemento& RotuloComValor(Banda& banda, double x, double y, const QString& rotulo,
                         const QString& valor);

// Logo, "UF:" and "Município:" with their names, and the exercise line (bold, at the right) at
// the top of `banda`; returns the height they take.
double ImprimeIdentificacao(Banda& banda, double largura, const IdentificacaoRelatorio& id,
                            const QString& exercicio);

// The page header of a report: the identification, the report's title centred in bold, and a
// rule under them. Returns the band (more may be added below its height).
Banda& CabecalhoPadrao(Relatorio& relatorio, const IdentificacaoRelatorio& id);

// "Página: " + page number at the right of the page footer.
void RodapeNumerado(Relatorio& relatorio);

}  // namespace tavro
