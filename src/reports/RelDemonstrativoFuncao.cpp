/*
 * Prints the education-function demonstrative from cell texts copied out of the demonstrative
 * grid, so the report keeps no link to the grid. MontaDemonstrativo recalculates the grid from the
 * declaration's tree and copies every row after the heading row into the entry. The report's row
 * callback then points atual_ at one row, whose four cells feed the detail band's lambdas. Columns
 * are placed by XColuna: the subfunction column is 88 wide, followed by three amount columns of
 * 34.
 */
#include "reports/RelDemonstrativoFuncao.h"

#include "base/Numeros.h"
#include "declaration/Declaracao.h"
#include "reports/RegistroRelatorios.h"

#include <algorithm>
#include <utility>

namespace tavro {

namespace {

const Fonte Fonte10{10, false};
const Fonte Fonte10Negrito{10, true};
const QColor Prata(192, 192, 192);
constexpr double LarguraSubfuncao = 88;
constexpr double LarguraValor = 34;

// Column x positions: 0 gives 0, 1 gives 88, 2 gives 122 and 3 gives 156.
double XColuna(int c) {
    return c == 0 ? 0 : LarguraSubfuncao + LarguraValor * (c - 1);
}

class TfrmRelDemonstrativoFuncao : public Relatorio {
public:
    explicit TfrmRelDemonstrativoFuncao(EntradaRelDemonstrativoFuncao entrada)
        : Relatorio(TituloRelDemonstrativoFuncao, Orientacao::Retrato), e_(std::move(entrada)) {
        CabecalhoPadrao(*this, e_.identificacao);

        static const QString titulos[] = {
            QStringLiteral("Subfunções"), QStringLiteral("Despesas Empenhadas"),
            QStringLiteral("Despesas Liquidadas"), QStringLiteral("Despesas Pagas")};
        Banda& colunas = cabecalhoColunas(7);
        colunas.moldura = Lados::Todos();
        for (int c = 0; c < 4; ++c) {
            const double largura = c == 0 ? LarguraSubfuncao : LarguraValor;
            colunas.memo(XColuna(c) + 1, 1.5, largura - 2, titulos[c], Fonte10Negrito,
                         Alinhamento::Centro);
            if (c > 0) {
                // The separators between columns stretch with the band, so they reach the bottom
                // even when a heading needs more height.
                colunas.linha(XColuna(c), 0, XColuna(c), 7).estica();
            }
        }

        Banda& linha = detalhe(6);
        linha.moldura = Lados::Todos();
        linha.memo(
            1.5, 1, LarguraSubfuncao - 3, [this] { return atual()[0]; }, Fonte10);
        for (int c = 1; c < 4; ++c) {
            linha.rotulo(
                XColuna(c) + 1, 1, LarguraValor - 2.5,
                [this, c] {
                    // An empty cell prints as zero ("0,00").
                    return AjustaCasasDecimais(atual()[static_cast<size_t>(c)]);
                },
                Fonte10, Alinhamento::Direita);
            linha.linha(XColuna(c), 0, XColuna(c), 6).estica();
        }
        // The band is shared by every row, so the background must be set each time: silver on the
        // last (total) row and an invalid QColor on the others. Without the reset, the colour
        // would carry over. Example: with 10 rows, only atual_ 9 turns silver.
        linha.antesDeImprimir = [this, &linha] {
            const auto& celulas = atual();
            if (std::all_of(celulas.begin(), celulas.end(),
                            [](const QString& t) { return t.isEmpty(); })) {
                return false;
            }
            linha.fundo = atual_ + 1 == e_.linhas.size() ? Prata : QColor();
            return true;
        };
        defineLinhas(static_cast<qsizetype>(e_.linhas.size()),
                     [this](int i) { atual_ = static_cast<size_t>(i); });
        RodapeNumerado(*this);
    }

private:
    const std::array<QString, 4>& atual() const { return e_.linhas[atual_]; }

    EntradaRelDemonstrativoFuncao e_;
    size_t atual_ = 0;
};

std::unique_ptr<Relatorio> MontaDemonstrativo(ContextoRelatorio& contexto) {
    Declaracao& declaracao = contexto.declaracao;
    TDemonstrativoFuncao& grade = declaracao.demonstrativo();
    // The grid is recalculated before its texts are read, so the cells reflect the tree as it
    // stands.
    grade.calcula(declaracao.arvore());
    EntradaRelDemonstrativoFuncao entrada;
    entrada.identificacao = IdentificacaoDe(declaracao);
    // Starts at 1 to skip the grid's heading row, and copies rows 1 to Linhas-1.
    for (int r = 1; r < TDemonstrativoFuncao::Linhas; ++r) {
        entrada.linhas.push_back(
            {grade.texto(0, r), grade.texto(1, r), grade.texto(2, r), grade.texto(3, r)});
    }
    return RelatorioDemonstrativoFuncao(std::move(entrada));
}

const RegistraRelatorio registro({QStringLiteral("demonstrativo-educacao"),
                                  QStringLiteral("Demonstrativo da Função Educação"),
                                  QStringLiteral("relDemonstrativoFuncao"), MontaDemonstrativo});

}  // namespace

std::unique_ptr<Relatorio> RelatorioDemonstrativoFuncao(EntradaRelDemonstrativoFuncao entrada) {
    return std::make_unique<TfrmRelDemonstrativoFuncao>(std::move(entrada));
}

}  // namespace tavro
