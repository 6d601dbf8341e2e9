// The FUNDEF demonstrative ("fundef"): what the fund transferred, what was spent on the Ensino
// Fundamental with it, the employer contributions to the pension scheme, the legal shares and
// the shares applied, on one portrait page with room for two signatures.
//
// Every amount is a calculated value printed as the engine holds it, except the subtotal of
// the two employer contributions, which adds the two printed amounts. Of the two percentages,
// the teachers' share is rounded to hundredths and the other expenses' share cut (the second
// is the one the critiques test against its maximum).

#include "calc/ValoresCalculados.h"
#include "declaration/Declaracao.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "reports/CabecalhoMunicipio.h"
#include "reports/Imagens.h"
#include "reports/Quadro.h"
#include "reports/RegistroRelatorios.h"
#include "reports/TextosValores.h"

namespace tavro {

namespace {

using V = IdValor;

// Every table uses 8-point text; the bold variant is for captions and headings.
constexpr Fonte FonteCorpo{8, false};
constexpr Fonte FonteNegrito{8, true};
// Every table ends with a value column of this width, so the amounts line up from one table to the
// next.
constexpr double LarguraValor = 32;
constexpr EstiloLinha Negrito{true, false, 0};
constexpr EstiloLinha TotalCentrado{true, true, 0};

class RelDemonstrativoFundef : public Relatorio {
public:
    RelDemonstrativoFundef(TValoresCalculados& v, int ano, const QString& uf,
                           const QString& municipio)
        : Relatorio(QStringLiteral("Demonstrativo FUNDEF"), Orientacao::Retrato) {
        const double w = larguraUtil();
        Banda& topo = cabecalhoPagina();
        topo.imagem(0, 0, 24, 10, LogoTavro());
        // The state and municipality start at x 28, just right of the 24-wide logo.
        RotulosMunicipio(topo, 28, 3, uf, municipio, {9, false});
        topo.rotulo(0, 3, w, QStringLiteral("Exercício de ") + QString::number(ano), {9, true},
                    Alinhamento::Direita);
        topo.memo(0, 13, w,
                  QStringLiteral("Quadro Demonstrativo das Receitas e Despesas com o Fundo de "
                                 "Manutenção e Desenvolvimento do Ensino Fundamental e de "
                                 "Valorização do Magistério  -  FUNDEF"),
                  {10, true}, Alinhamento::Centro);
        // The height is set after the title memo, which starts at y 13, so the header band holds
        // it.
        topo.altura = 25;

        // t formats a calculated value with TextoMontante at once. The strings are built here in
        // the constructor, not later at print time.
        const auto t = [&v](V id) { return TextoMontante(v.exato(id)); };
        // Quadro stacks texts and tables down the single detail band and keeps track of its y,
        // which later places the signatures.
        Quadro q(detalhe(), w, FonteCorpo);
        q.texto(QStringLiteral("Valores em R$1,00"), FonteNegrito, Alinhamento::Direita);
        q.texto(QStringLiteral("APLICAÇÃO DOS RECURSOS DO FUNDEF"), FonteNegrito,
                Alinhamento::Centro, true);
        q.espaco(2);
        q.tabela({{0, QStringLiteral("RECEITAS")},
                  {LarguraValor, QStringLiteral("RECEITAS REALIZADAS")}},
                 true);
        q.linha({QStringLiteral("Transferências de Recursos do FUNDEF - código 4.17.24.01.00.00"),
                 t(V::TransfRecursosFUNDEFRR)});
        q.linha({QStringLiteral("Transferências da Complementação da União ao FUNDEF - código "
                                "4.17.24.02.00.00"),
                 t(V::CompUniaoFUNDEFRR)});
        q.linha({QStringLiteral("Rentabilidade de Aplicações Financeiras do FUNDEF (art. 3° §6 LF "
                                "9424/96) - código 4.13.25.01.02.00"),
                 t(V::RentabilidadeFUNDEFRR)});
        q.linha({QStringLiteral("TOTAL DAS RECEITAS"), t(V::TotalReceitasFUNDEF)}, TotalCentrado);
        q.fechaTabela();

        q.espaco(3);
        q.texto(QStringLiteral("DESPESAS NO ENSINO FUNDAMENTAL"), FonteNegrito, Alinhamento::Centro,
                true);
        q.espaco(2);
        q.tabela({{16, QStringLiteral("Função"), {}, Alinhamento::Centro},
                  {20, QStringLiteral("Subfunção"), {}, Alinhamento::Centro},
                  {0, QStringLiteral("Especificação")},
                  {LarguraValor, QStringLiteral("DESPESA LIQUIDADA")}},
                 true);
        q.linha({QStringLiteral("12"), QStringLiteral("361"),
                 QStringLiteral("Ensino  Fundamental - FUNDEF"), t(V::DespEnsFundFUNDEF)});
        // Switches to a two-column layout for the deductions and totals without calling
        // fechaTabela first.
        q.tabela({{0}, {LarguraValor}}, true);
        q.linha({QStringLiteral("DEDUÇÕES DA DESPESA")});
        q.linha({QStringLiteral(
                     "( - ) Restos a Pagar Cancelados e Inscritos sem Disponibilidade Financeira"),
                 t(V::DespFUNDEFRestosPagar)});
        q.linha({QStringLiteral("TOTAL DAS  DEDUÇÕES"), t(V::TotalDeducoesFUNDEF)}, Negrito);
        q.linha({QStringLiteral("TOTAL DAS DESPESAS COM ENSINO FUNDAMENTAL"),
                 t(V::TotalDespEnsFundFUNDEF)},
                TotalCentrado);
        q.linha({QStringLiteral("REPASSE PATRONAL AO RPPS")});
        const DecimalExato docentes = v.exato(V::RepassePatronalDocentesFUNDEF);
        const DecimalExato demais = v.exato(V::RepassePatronalDemaisFUNDEF);
        q.linha({QStringLiteral(
                     "Repasse Patronal de Docentes ao Regime Próprio de Previdência Social - RPPS"),
                 TextoMontante(docentes)});
        q.linha({QStringLiteral("Repasse Patronal aos Demais Profissionais de Manutenção e "
                                "Administração do Ensino"),
                 TextoMontante(demais)});
        // This is the only amount not read from the engine: it adds the two exact contributions.
        // Example: 1.000,00 + 250,50 prints 1.250,50.
        q.linha({QStringLiteral("SUBTOTAL"), TextoMontante(docentes + demais)});
        q.linha({QStringLiteral("TOTAL"), t(V::TotalDespesasFUNDEF)}, Negrito);
        q.linha({QStringLiteral("LIMITES DE APLICAÇÃO OBRIGATÓRIA")}, Negrito);
        q.linha({QStringLiteral("Mínimo de 60% - Remuneração dos Profissionais do Magistério em "
                                "Efetivo Exercício"),
                 t(V::AplicarProfFUNDEF)},
                Negrito);
        q.linha({QStringLiteral("Máximo de 40% - Demais Depesas com a Manutenção e Desenvolvimento "
                                "do Ensino Fundamental"),
                 t(V::AplicarDemaisFUNDEF)},
                Negrito);
        q.fechaTabela();

        q.espaco(3);
        q.texto(QStringLiteral("TOTAL APLICADO"), FonteNegrito, Alinhamento::Centro, true);
        q.espaco(2);
        q.tabela({{0}, {22}, {LarguraValor}}, true);
        // The teachers' share goes through TextoMontante: 59,996 prints as 60 where cutting would
        // give 59,99. The other share below is cut with TextoCortado.
        q.linha({QStringLiteral("Mínimo de 60% - Remuneração dos Profissionais do Magistério em "
                                "Efetivo Exercício"),
                 TextoMontante(v.exato(V::Minimo60Fundef)) + QStringLiteral(" %"),
                 t(V::AplicadoProfFUNDEF)});
        q.linha({QStringLiteral("Máximo de 40% - Demais Despesas com Manutenção e Desenvolvimento "
                                "do Ensino Fundamental"),
                 TextoCortado(v.exato(V::PorcDemaisFUNDEF)) + QStringLiteral(" %"),
                 t(V::AplicadoDemaisFUNDEF)});
        q.fechaTabela();

        q.espaco(2);
        q.texto(
            QStringLiteral("Nota: As despesas com aposentadorias e pensões (inativos) não foram "
                           "computados no cálculo do Demonstrativo do FUNDEF"),
            FonteCorpo, Alinhamento::Esquerda);
        // The signatures go in the same detail band, 22 below where the last note ended.
        assinaturas(detalhe(), q.y() + 22, w);
    }

private:
    static void assinaturas(Banda& banda, double y, double largura) {
        const double traco = 70;
        // Each 70-wide line is centred in its half of the width. Example: for a width of 190, the
        // halves are 95 and the lines start at 12.5 and 107.5.
        const double xs[] = {(largura / 2 - traco) / 2, largura / 2 + (largura / 2 - traco) / 2};
        const char* legendas[] = {"Contador/CRC", "Prefeito Municipal"};
        for (int i = 0; i < 2; ++i) {
            banda.linha(xs[i], y, xs[i] + traco, y);
            banda.rotulo(xs[i], y + 1, traco, QString::fromUtf8(legendas[i]), FonteNegrito,
                         Alinhamento::Centro);
        }
    }
};

const RegistraRelatorio registro({
    QStringLiteral("fundef"),
    QStringLiteral("Demonstrativo FUNDEF"),
    QStringLiteral("relDemonstrativoFundef"),
    [](ContextoRelatorio& c) -> std::unique_ptr<Relatorio> {
        Declaracao& d = c.declaracao;
        // The demonstrative reads no consolidated folder: a fresh engine over the folders as
        // they are, without rebuilding the consolidation.
        FonteCalculoDeclaracao fonte(d);
        TValoresCalculados valores(d.arvore(), fonte);
        // The constructor reads every value while it is building and does not keep the engine. So
        // valores and fonte can go out of scope when this lambda returns.
        return std::make_unique<RelDemonstrativoFundef>(valores, d.ano(), d.gerais().nomeUF,
                                                        d.gerais().nomeMunicipio);
    },
});

}  // namespace

}  // namespace tavro
