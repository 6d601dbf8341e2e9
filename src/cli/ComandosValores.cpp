/*
 * Prints every calculated value in catalogue index order, then each place of the indicator table
 * built from those values, and flushes the stream before returning SaidaSucesso.
 */
#include "cli/ComandosValores.h"

#include "calc/CatalogoValores.h"
#include "calc/Indicadores.h"
#include "calc/TextoCompleto.h"
#include "calc/ValoresCalculados.h"
#include "cli/Comando.h"

namespace tavro::cli {

int ImprimeValores(TValoresCalculados& valores, QTextStream& saida) {
    for (int i = 0; i < QuantidadeValores; ++i) {
        const IdValor id = ValorDoIndice(i);
        saida << NomeValor(id) << '=' << TextoCompleto(valores.valor(id)) << '\n';
    }
    const std::vector<LugarIndicador> tabela = TabelaIndicadores(valores);
    // Places are numbered from 1, so tabela[0] prints as "Indicador[1]".
    for (size_t n = 0; n < tabela.size(); ++n) {
        saida << "Indicador[" << (n + 1) << "] " << tabela[n].codigo << '='
              << TextoCompleto(tabela[n].valor) << '\n';
    }
    saida.flush();
    return SaidaSucesso;
}

}  // namespace tavro::cli
