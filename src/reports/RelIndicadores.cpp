/*
 * Builds the indicators report: the indicator metadata rows are read into IndicadorRelatorio
 * entries, and each entry's value text comes from the place found for its code in the indicator
 * table. MontaIndicadores, registered under "indicadores", prepares the calculated values from the
 * declaration tree, derives that table with TabelaIndicadores, reads the metadata rows and passes
 * both to RelatorioIndicadores. The report's detail band has no data of its own. Its closures read
 * the current entry through atual_, which the defineLinhas callback sets before each row prints.
 */
#include "reports/RelIndicadores.h"

#include "calc/ValoresCalculados.h"
#include "declaration/Declaracao.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "model/Tabela.h"
#include "reports/FormatoValores.h"
#include "reports/RegistroRelatorios.h"

#include <utility>

namespace tavro {

// Column indices are looked up once, after abre(). The type text must equal "P" exactly to mark a
// percentage, so any other value, empty included, makes the row an amount.
std::vector<IndicadorRelatorio> IndicadoresDosMetadados(Tabela& cdsIndicador) {
    cdsIndicador.abre();
    const int codigo = cdsIndicador.campo(u"COD_EXIB");
    const int nome = cdsIndicador.campo(u"NOM_INDI");
    const int tipo = cdsIndicador.campo(u"IDN_TIPO_VALR");
    std::vector<IndicadorRelatorio> lista;
    // Entries keep the order in which linhas() yields the rows.
    for (int linha : cdsIndicador.linhas()) {
        lista.push_back({cdsIndicador.texto(linha, codigo), cdsIndicador.texto(linha, nome),
                         cdsIndicador.texto(linha, tipo) == QLatin1String("P")});
    }
    return lista;
}

QString TextoValorIndicador(const std::vector<LugarIndicador>& tabela,
                            const IndicadorRelatorio& indicador) {
    const LugarIndicador* lugar = LocalizaIndicador(tabela, indicador.codigo);
    if (lugar == nullptr) {
        return QString();
    }
    // The text comes from the place's exato value through TextoValorCortado. Only then is the unit
    // added: a suffix for a percentage, a prefix for an amount.
    const QString valor = TextoValorCortado(lugar->exato);
    return indicador.percentual ? valor + QStringLiteral(" %") : QStringLiteral("R$ ") + valor;
}

namespace {

// Columns: the code, the name (wrapped) and the value.
constexpr double LarguraCodigo = 12;
constexpr double XNome = 14;
constexpr double LarguraValor = 34;

class TfrmRelIndicadores : public Relatorio {
public:
    explicit TfrmRelIndicadores(EntradaRelIndicadores entrada)
        : Relatorio(TituloRelIndicadores, Orientacao::Retrato), e_(std::move(entrada)) {
        // The value column takes the last LarguraValor millimetres of the usable width; with a
        // width of 190 it starts at 156.
        const double largura = larguraUtil();
        const double xValor = largura - LarguraValor;
        CabecalhoPadrao(*this, e_.identificacao);

        Banda& colunas = cabecalhoColunas(7);
        colunas.rotulo(0, 1.5, xValor, QStringLiteral("Indicador"), FonteNegrito,
                       Alinhamento::Centro);
        colunas.rotulo(xValor, 1.5, LarguraValor, QStringLiteral("Valor"), FonteNegrito,
                       Alinhamento::Centro);
        // The separating rule sits 1 mm left of the value column and spans the 7-high header band.
        colunas.linha(xValor - 1, 0, xValor - 1, 7);
        colunas.moldura = Lados::Todos();

        Banda& linha = detalhe(6);
        linha.rotulo(
            0, 1.2, LarguraCodigo, [this] { return atual().codigo; }, FonteTexto,
            Alinhamento::Centro);
        // The name memo ends 2 mm before the value column, 1 mm short of the rule drawn at xValor
        // - 1.
        linha.memo(
            XNome, 1.2, xValor - XNome - 2, [this] { return atual().nome; }, FonteTexto);
        linha.rotulo(
            xValor, 1.2, LarguraValor - 1.5,
            [this] { return TextoValorIndicador(e_.tabela, atual()); }, FonteTexto,
            Alinhamento::Direita);
        linha.linha(LarguraCodigo + 1, 0, LarguraCodigo + 1, 6).estica();
        linha.linha(xValor - 1, 0, xValor - 1, 6).estica();
        // The top side is left open, since the first field of Lados is the top. Each row closes
        // only its own bottom under the header's full frame.
        linha.moldura = {false, true, true, true};
        // One detail row per indicator; with no indicators no detail row prints. The callback
        // stores the index that atual() reads.
        defineLinhas(static_cast<qsizetype>(e_.indicadores.size()),
                     [this](int i) { atual_ = static_cast<size_t>(i); });
        RodapeNumerado(*this);
    }

private:
    // There is no bounds check, so this is valid only for indices handed out by defineLinhas.
    const IndicadorRelatorio& atual() const { return e_.indicadores[atual_]; }

    EntradaRelIndicadores e_;
    size_t atual_ = 0;
};

std::unique_ptr<Relatorio> MontaIndicadores(ContextoRelatorio& contexto) {
    Declaracao& declaracao = contexto.declaracao;
    // Set up on the current folders: the consolidated ones are rebuilt first.
    FonteCalculoDeclaracao fonte(declaracao);
    auto valores = TValoresCalculados::Prepara(declaracao.arvore(), fonte);
    EntradaRelIndicadores entrada;
    entrada.identificacao = IdentificacaoDe(declaracao);
    entrada.tabela = TabelaIndicadores(*valores);
    entrada.indicadores = IndicadoresDosMetadados(declaracao.metadados().geral.cdsIndicador);
    return RelatorioIndicadores(std::move(entrada));
}

// A static registration object: key, title, a second identifier and the builder above.
const RegistraRelatorio registro({QStringLiteral("indicadores"), TituloRelIndicadores,
                                  QStringLiteral("relIndicadores"), MontaIndicadores});

}  // namespace

std::unique_ptr<Relatorio> RelatorioIndicadores(EntradaRelIndicadores entrada) {
    return std::make_unique<TfrmRelIndicadores>(std::move(entrada));
}

}  // namespace tavro
