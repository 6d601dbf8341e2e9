/*
 * Builds the summary report of settled expenses. ColunaDaLinha reads each summary line's settled
 * texts and its accumulator 4 into a ColunaQuadroResumo. ValoresColunaQuadro turns one such column
 * into thirteen exact amounts, and ValoresTotalQuadro sums them over every line.
 * TfrmRelQuadroResumo computes every amount once in its constructor, splits the columns into bands
 * of up to six and builds a single detail band whose title and cell elements read the current band
 * through callbacks. Before each band prints, posiciona must set atual_, hide the unused slots and
 * stretch the rules, because those callbacks depend on it.
 */
#include "reports/RelQuadroResumo.h"

#include "declaration/Declaracao.h"
#include "model/Pasta.h"
#include "model/QuadroResumo.h"
#include "reports/Fontes.h"
#include "reports/FormatoValores.h"
#include "reports/RegistroRelatorios.h"

#include <algorithm>
#include <utility>

namespace tavro {

namespace {

// Rows (0-based) whose nature is a group: they print bold and add up to "Total Geral".
constexpr std::array<int, 6> LinhasGrupo = {0, 1, 2, 6, 9, 10};
// Rows 11 and 12 come after the eleven natures, and the >= test in Negrito makes both of them
// bold.
constexpr int LinhaTotalGeral = 11;
constexpr int LinhaSemInativos = 12;

// Bold for the two totals and for each group row. For example, row 3 is not in LinhasGrupo, so it
// prints in the normal font and indented.
bool Negrito(int linha) {
    return linha >= LinhaTotalGeral ||
           std::find(LinhasGrupo.begin(), LinhasGrupo.end(), linha) != LinhasGrupo.end();
}

}  // namespace

// Built once, on the first call. The order must match the row indices: index 11 is LinhaTotalGeral
// and index 12 is LinhaSemInativos.
const std::array<QString, LinhasQuadroResumoRelatorio>& TitulosQuadroResumo() {
    static const std::array<QString, LinhasQuadroResumoRelatorio> titulos = {
        QStringLiteral("Pessoal e Encargos Sociais"),
        QStringLiteral("Juros e Encargos da Dívida"),
        QStringLiteral("Outras Despesas Correntes"),
        QStringLiteral("Material de Consumo"),
        QStringLiteral("Serviços de Terceiros (P/Física)"),
        QStringLiteral("Serviços de Terceiros (P/Jurídica)"),
        QStringLiteral("Investimentos"),
        QStringLiteral("Obras e Instalações"),
        QStringLiteral("Equip. e Material Permanente"),
        QStringLiteral("Inversões Financeiras"),
        QStringLiteral("Amortização da Dívida"),
        QStringLiteral("Total Geral"),
        QStringLiteral("Total Geral (Exceto Inativos)"),
    };
    return titulos;
}

// Copies texts, not amounts, and leaves the parsing to ValoresColunaQuadro. A line without a
// column of class "DL" gives only its name, so every nature and semInativos stay empty.
ColunaQuadroResumo ColunaDaLinha(const TPasta& linha) {
    ColunaQuadroResumo coluna;
    coluna.nome = linha.nome();
    const int dl = linha.colunas().localizaPorClasse(QStringLiteral("DL"));
    if (dl < 0) {
        return coluna;
    }
    for (int n = 0; n < NaturezasQuadroResumo; ++n) {
        // A nature the line has no item for stays nullopt, and the report later prints it as "-".
        const int r = linha.itens().localizaPorCodigo(ContasQuadroResumo[static_cast<size_t>(n)]);
        if (r >= 0) {
            coluna.liquidados[static_cast<size_t>(n)] = linha.celulaTexto(dl, r);
        }
    }
    // Accumulator 4 is found by its code, not by its position. When it is absent, semInativos
    // keeps its empty text.
    const int k = linha.acumuladores().localizaPorCodigo(4);
    if (k >= 0) {
        coluna.semInativos = linha.celulaAcumuladorTexto(dl, k);
    }
    return coluna;
}

std::array<std::optional<DecimalExato>, LinhasQuadroResumoRelatorio> ValoresColunaQuadro(
    const ColunaQuadroResumo& coluna) {
    // Rows 0 to 10 are filled only where a text exists. The total treats a missing group row as
    // zero, so rows 11 and 12 are always set. For example, groups worth 100, 0, 50, missing, 10
    // and 0 give a Total Geral of 160.
    std::array<std::optional<DecimalExato>, LinhasQuadroResumoRelatorio> valores;
    for (size_t n = 0; n < coluna.liquidados.size(); ++n) {
        if (coluna.liquidados[n]) {
            valores[n] = ValorCelulaExato(*coluna.liquidados[n]);
        }
    }
    DecimalExato totalGeral;
    for (int n : LinhasGrupo) {
        totalGeral += valores[static_cast<size_t>(n)].value_or(DecimalExato());
    }
    valores[LinhaTotalGeral] = totalGeral;
    // Shown rounded to cents, as money is shown on screen.
    valores[LinhaSemInativos] = ArredondadoCentavos(ValorCelulaExato(coluna.semInativos));
    return valores;
}

// Every row starts at zero instead of empty, so the Total column never prints "-". A column's
// missing cells add nothing, and each column's values are computed again here through
// ValoresColunaQuadro.
std::array<std::optional<DecimalExato>, LinhasQuadroResumoRelatorio> ValoresTotalQuadro(
    const std::vector<ColunaQuadroResumo>& colunas) {
    std::array<std::optional<DecimalExato>, LinhasQuadroResumoRelatorio> total;
    total.fill(DecimalExato());
    for (const ColunaQuadroResumo& coluna : colunas) {
        const auto valores = ValoresColunaQuadro(coluna);
        for (size_t r = 0; r < valores.size(); ++r) {
            *total[r] += valores[r].value_or(DecimalExato());
        }
    }
    return total;
}

namespace {

// Positions in the layout's pixels (96 per inch): value column i (1 to 6) starts at
// 140 × i + 60 and is 137 wide, its rule at 140 × i + 58.
double Mm(double pixels) {
    // Converts layout pixels to millimetres: 96 pixels make one inch of 25.4 mm.
    return pixels * 25.4 / 96.0;
}
// For example, column 1 starts at 200 px (about 52.9 mm) and column 6 at 900 px (about 238.1 mm).
double XColuna(int i) {
    return Mm(140.0 * i + 60);
}
// Each rule sits 2 px left of its column. XRegua(1), at 198 px, is also the right edge of the
// titles column, and XRegua(n + 1) closes a band of n columns.
double XRegua(int i) {
    return Mm(140.0 * i + 58);
}
// 137 px is about 36.2 mm. A column spanning 140i + 60 to 140i + 197 ends 1 px before the next
// rule at 140i + 198.
const double LarguraColuna = Mm(137);
constexpr int ColunasPorBanda = 6;
// Row pitch in mm: the thirteen rows take 59.8 mm below the headings.
constexpr double PassoLinha = 4.6;
constexpr double Recuo = 3;
constexpr double EspacoEntreBandas = 5;

// A column of a band: a line of the input, or the "Total" column.
constexpr int ColunaTotal = -1;

const QString TituloColunaTitulos = QStringLiteral("Natureza da despesa / Sub-funcões");

// One set of elements serves every band. Only their visibility, the rule widths and what the
// callbacks return change from band to band.
class TfrmRelQuadroResumo : public Relatorio {
public:
    explicit TfrmRelQuadroResumo(EntradaRelQuadroResumo entrada)
        : Relatorio(TituloRelQuadroResumo, Orientacao::Paisagem), e_(std::move(entrada)) {
        // Order matters here. The bands and all amounts exist before any element is built.
        // defineLinhas is given the band count, so each printed row of the report is one whole
        // band, which posiciona prepares before it prints.
        distribuiColunas();
        for (const ColunaQuadroResumo& coluna : e_.colunas) {
            valores_.push_back(ValoresColunaQuadro(coluna));
        }
        total_ = ValoresTotalQuadro(e_.colunas);

        CabecalhoPadrao(*this, e_.identificacao);
        montaBanda();
        defineLinhas(static_cast<qsizetype>(bandas_.size()), [this](int i) { posiciona(i); });
        RodapeNumerado(*this);
    }

private:
    // Every line in order, then "Total"; six to a band. Fewer than six lines fill one band and
    // leave "Total" to the next; no line at all leaves one band of titles.
    void distribuiColunas() {
        std::vector<int> todas;
        for (int i = 0; i < static_cast<int>(e_.colunas.size()); ++i) {
            todas.push_back(i);
        }
        // With no input line there is one empty band, so the page prints the row titles with no
        // value column and no Total.
        if (todas.empty()) {
            bandas_.emplace_back();
            return;
        }
        // For example, four lines give the bands {0,1,2,3} and {Total}.
        if (todas.size() < ColunasPorBanda) {
            bandas_.push_back(todas);
            bandas_.push_back({ColunaTotal});
            return;
        }
        // With six or more lines, Total joins the sequence. Seven lines give {0..5} and {6,
        // Total}; six lines give {0..5} and {Total}.
        todas.push_back(ColunaTotal);
        for (size_t i = 0; i < todas.size(); i += ColunasPorBanda) {
            const size_t fim = std::min(todas.size(), i + ColunasPorBanda);
            bandas_.emplace_back(todas.begin() + static_cast<std::ptrdiff_t>(i),
                                 todas.begin() + static_cast<std::ptrdiff_t>(fim));
        }
    }

    // The headings are as tall as the longest name needs, the same in every band.
    double alturaCabecalho() const {
        // Starts from the titles column heading wrapped to its own width, then takes the most
        // lines any column name needs at the value column width.
        qsizetype linhas =
            QuebraLinhas(TituloColunaTitulos, FonteMiudaNegrito, EmDecimos(XRegua(1) - 2)).size();
        for (const ColunaQuadroResumo& coluna : e_.colunas) {
            linhas = std::max(
                linhas, QuebraLinhas(coluna.nome, FonteMiuda, EmDecimos(LarguraColuna - 2)).size());
        }
        // At least two lines: the count times the font's line height over ten, plus 2.
        return static_cast<double>(std::max<qsizetype>(linhas, 2)) * AlturaLinha(FonteMiuda) /
                   10.0 +
               2;
    }

    void montaBanda() {
        // The band's height leaves EspacoEntreBandas below the table, which separates consecutive
        // bands.
        const double topo = alturaCabecalho();
        const double base = topo + PassoLinha * LinhasQuadroResumoRelatorio;
        Banda& banda = detalhe(base + EspacoEntreBandas);
        banda.memo(1, 1, XRegua(1) - 2, TituloColunaTitulos, FonteMiudaNegrito,
                   Alinhamento::Centro);
        for (int r = 0; r < LinhasQuadroResumoRelatorio; ++r) {
            const bool grupo = Negrito(r);
            // Group and total rows start at the left edge; the other natures are indented by
            // Recuo.
            const double recuo = grupo ? 1 : 1 + Recuo;
            banda.rotulo(recuo, topo + PassoLinha * r + 0.6, XRegua(1) - recuo - 1,
                         TitulosQuadroResumo()[static_cast<size_t>(r)],
                         grupo ? FonteMiudaNegrito : FonteMiuda);
        }
        // The table's left border, from the top to the bottom of the last row.
        banda.linha(0, 0, 0, base);
        // The rules across the band, as long as its columns reach (set for each band).
        reguas_.push_back(&banda.linha(0, 0, 0, 0));
        // Together with the top rule there are fifteen rules: the top, the bottom of the headings,
        // and one under each row. All start with zero width, and posiciona stretches them.
        for (int r = 0; r <= LinhasQuadroResumoRelatorio; ++r) {
            const double y = topo + PassoLinha * r;
            reguas_.push_back(&banda.linha(0, y, 0, y));
        }
        for (int c = 0; c < ColunasPorBanda; ++c) {
            ElementosColuna& col = colunas_[static_cast<size_t>(c)];
            const double x = XColuna(c + 1);
            col.regua = &banda.linha(XRegua(c + 1), 0, XRegua(c + 1), base);
            // Title and cells are callbacks, so the same elements print whatever column the
            // current band puts in slot c.
            col.titulo = &banda.memo(
                x + 1, 1, LarguraColuna - 2, [this, c] { return tituloColuna(c); }, FonteMiuda,
                Alinhamento::Centro);
            for (int r = 0; r < LinhasQuadroResumoRelatorio; ++r) {
                col.valores.push_back(&banda.rotulo(
                    x, topo + PassoLinha * r + 0.6, LarguraColuna - 1.5,
                    [this, c, r] { return textoCelula(c, r); },
                    Negrito(r) ? FonteMiudaNegrito : FonteMiuda, Alinhamento::Direita));
            }
        }
        // The right border. posiciona moves its x to the band's last rule.
        fecho_ = &banda.linha(0, 0, 0, base);
    }

    // The column `c` of the current band: a line's index, ColunaTotal, or none (-2).
    int coluna(int c) const {
        const std::vector<int>& banda = bandas_[atual_];
        // Slots past the band's end return -2. This is distinct from ColunaTotal (-1), and
        // posiciona hides those slots.
        return c < static_cast<int>(banda.size()) ? banda[static_cast<size_t>(c)] : -2;
    }

    QString tituloColuna(int c) const {
        const int i = coluna(c);
        // Any negative index shows "Total", including the hidden -2 slots.
        return i >= 0 ? e_.colunas[static_cast<size_t>(i)].nome : QStringLiteral("Total");
    }

    QString textoCelula(int c, int r) const {
        const int i = coluna(c);
        // A line index selects that line's precomputed values; a negative index selects total_.
        const auto& valores = i >= 0 ? valores_[static_cast<size_t>(i)] : total_;
        const auto& valor = valores[static_cast<size_t>(r)];
        // Only empty cells, meaning rows 0 to 10 a line lacks, print "-".
        return valor ? TextoValorCortado(*valor) : QStringLiteral("-");
    }

    // Shows the columns the band has and stretches the rules to its last one.
    void posiciona(int banda) {
        // Sets the band that the title and cell callbacks read. For example, a band of two columns
        // hides slots 2 to 5 and stretches the rules to XRegua(3) = 478 px, about 126.5 mm.
        atual_ = static_cast<size_t>(banda);
        const int quantidade = static_cast<int>(bandas_[atual_].size());
        for (int c = 0; c < ColunasPorBanda; ++c) {
            ElementosColuna& col = colunas_[static_cast<size_t>(c)];
            const bool visivel = c < quantidade;
            col.regua->visivel = visivel;
            col.titulo->visivel = visivel;
            // Only the Total column's heading is bold.
            col.titulo->fonte = coluna(c) == ColunaTotal ? FonteMiudaNegrito : FonteMiuda;
            for (Elemento* valor : col.valores) {
                valor->visivel = visivel;
            }
        }
        const double direita = XRegua(quantidade + 1);
        for (Elemento* regua : reguas_) {
            regua->largura = direita;
        }
        fecho_->x = direita;
    }

    struct ElementosColuna {
        Elemento* regua = nullptr;
        Elemento* titulo = nullptr;
        std::vector<Elemento*> valores;
    };

    EntradaRelQuadroResumo e_;
    std::vector<std::array<std::optional<DecimalExato>, LinhasQuadroResumoRelatorio>> valores_;
    std::array<std::optional<DecimalExato>, LinhasQuadroResumoRelatorio> total_;
    std::vector<std::vector<int>> bandas_;
    size_t atual_ = 0;
    std::array<ElementosColuna, ColunasPorBanda> colunas_;
    std::vector<Elemento*> reguas_;
    Elemento* fecho_ = nullptr;
};

// The order LinhasQuadroResumo gives the lines becomes the print order of the columns.
std::unique_ptr<Relatorio> MontaQuadroResumo(ContextoRelatorio& contexto) {
    Declaracao& declaracao = contexto.declaracao;
    EntradaRelQuadroResumo entrada;
    entrada.identificacao = IdentificacaoDe(declaracao);
    for (const auto& linha : LinhasQuadroResumo(declaracao.arvore())) {
        entrada.colunas.push_back(ColunaDaLinha(*linha));
    }
    return RelatorioQuadroResumo(std::move(entrada));
}

// Registered during static initialization under the key "quadro-resumo".
const RegistraRelatorio registro({QStringLiteral("quadro-resumo"), QStringLiteral("Quadro Resumo"),
                                  QStringLiteral("relQuadroResumo"), MontaQuadroResumo});

}  // namespace

// Lets callers build the report from an input they have already assembled, without a declaration.
std::unique_ptr<Relatorio> RelatorioQuadroResumo(EntradaRelQuadroResumo entrada) {
    return std::make_unique<TfrmRelQuadroResumo>(std::move(entrada));
}

}  // namespace tavro
