// The reports of a generated, filled declaration on the shipped 2006 metadata, as a user runs
// them: `tavro-cli exemplo` writes the declaration, `tavro-cli valores` gives the calculated
// values and `tavro-cli relatorio` the page models. Every figure of the budget-execution annex
// and of the FUNDEF demonstrative is the calculated value of its line (or the sum the line
// forms), every printed total is the sum of the printed lines it totals, and in the two
// consolidated spreadsheets every parent row and accumulator is the sum of the printed rows it
// adds up.

#include "base/Ambiente.h"
#include "base/InteracaoUsuario.h"
#include "calc/DecimalExato.h"
#include "declaration/Declaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "model/Acumuladores.h"
#include "model/Arvore.h"
#include "model/Consolidacao.h"
#include "model/ItensPasta.h"
#include "model/Pasta.h"
#include "reports/RegistroRelatorios.h"
#include "shell/inicio/CarregaMetadados.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"
#include "support/Processo.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

namespace tavro {
namespace {

using teste::ExecutaProcesso;
using teste::PastaTeste;

// --- reading a page model --------------------------------------------------------------------

// The texts of one line of a page, left to right.
struct LinhaImpressa {
    int pagina;
    int y;
    QStringList textos;
};

// Parses a page model into printed lines. Each model line of the form "page x y texto|negrito
// text" becomes one text. Texts are grouped by (page, y) and ordered by x, so the result runs page
// by page, by ascending y, and left to right within a line. Model lines of any other kind are
// ignored. A second text at the same page, x and y replaces the first.
std::vector<LinhaImpressa> Linhas(const QString& modelo) {
    // Captures, in order: page, x (may be negative), y (may be negative), and the rest of the line
    // after the kind word. The rest may be empty.
    static const QRegularExpression item(
        QStringLiteral("^(\\d+) (-?\\d+) (-?\\d+) (?:texto|negrito) (.*)$"));
    // The key includes the page, so equal y values on different pages stay separate lines. The
    // inner map keeps each line's texts sorted by x.
    std::map<std::pair<int, int>, std::map<int, QString>> porLinha;
    for (const QString& l : modelo.split(QLatin1Char('\n'))) {
        const auto m = item.match(l);
        if (m.hasMatch()) {
            // The key takes captures 1 and 3 (page, y), while capture 2 (x) orders the texts
            // inside the line.
            porLinha[{m.captured(1).toInt(), m.captured(3).toInt()}][m.captured(2).toInt()] =
                m.captured(4);
        }
    }
    std::vector<LinhaImpressa> linhas;
    // std::map iterates keys in ascending order, so lines come out sorted by page first and then
    // by y.
    for (const auto& [chave, textos] : porLinha) {
        LinhaImpressa l{chave.first, chave.second, {}};
        for (const auto& [x, texto] : textos) {
            l.textos << texto;
        }
        linhas.push_back(l);
    }
    return linhas;
}

// A printed amount in hundredths: "-1.234,56" (Brazilian separators); none for another text.
std::optional<qint64> Centesimos(const QString& texto) {
    // Accepts only fully separated amounts with exactly two decimals. "1.234,56" and "-12,00"
    // pass. "1234,56", "12,5" and "12,50 %" do not, so such texts never count as amounts.
    static const QRegularExpression valor(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
    if (!valor.match(texto).hasMatch()) {
        return std::nullopt;
    }
    // Dropping both separators leaves the value in hundredths: "-1.234,56" becomes "-123456",
    // which is -123456.
    QString digitos = texto;
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return digitos.toLongLong();
}

// Keeps, left to right, only the texts that Centesimos accepts as amounts. Captions and texts
// carrying a "%" sign drop out, so the list size is the number of printed amounts on the line.
QStringList Valores(const LinhaImpressa& linha) {
    QStringList valores;
    for (const QString& t : linha.textos) {
        if (Centesimos(t)) {
            valores << t;
        }
    }
    return valores;
}

// --- the figures -----------------------------------------------------------------------------

constexpr Int128 UnidadesPorCentesimo = DecimalExato::Escala / 100;

// An amount rounded half away from zero to hundredths.
qint64 Arredondado(const DecimalExato& v) {
    // Rounds the magnitude and then restores the sign, so ties go away from zero on both sides.
    // 1,235 becomes 124 hundredths and -1,235 becomes -124.
    const Int128 u = v.unidades();
    // Adding half a hundredth before the integer division turns truncation into rounding: 1,234
    // gives 123 and 1,235 gives 124.
    const Int128 m = ((u < 0 ? -u : u) + UnidadesPorCentesimo / 2) / UnidadesPorCentesimo;
    return static_cast<qint64>(u < 0 ? -m : m);
}

// Cut towards zero to hundredths.
qint64 Cortado(const DecimalExato& v) {
    // No half is added, so the extra digits are simply dropped: 25,679 gives 2567, and -1,239
    // gives -123.
    return static_cast<qint64>(v.unidades() / UnidadesPorCentesimo);
}

// The "%" of a line: b over a, in hundredths of a percent, cut; 0 when |a| < 0,00001.
qint64 Percentual(const DecimalExato& a, const DecimalExato& b) {
    // Both arguments are in the same units, so the scale cancels in b/a. Multiplying by 10000
    // yields hundredths of a percent, e.g. a = 200, b = 50 gives 50*10000/200 = 2500, printed as
    // 25,00.
    const Int128 ua = a.unidades();
    // The threshold is Escala/100000, i.e. 0,00001 in value. Below it the line is treated as
    // having no base and the share is 0 rather than a division.
    if ((ua < 0 ? -ua : ua) < DecimalExato::Escala / 100000) {
        return 0;
    }
    return static_cast<qint64>(b.unidades() * 10000 / ua);
}

// What `tavro-cli valores` printed, by name.
using ValoresImpressos = std::map<QString, DecimalExato>;

// "A+B-C": the sum of the named values, each name with `sufixo` appended.
DecimalExato Soma(const ValoresImpressos& valores, const QString& expressao,
                  const QString& sufixo = {}) {
    // Each term is an optional sign and a name. A term without a sign is added.
    // "TransfBrix-CotaParteContrSocial" with suffix "PA" adds TransfBrixPA and subtracts
    // CotaParteContrSocialPA.
    static const QRegularExpression termo(QStringLiteral("([+-]?)([A-Za-z0-9_]+)"));
    DecimalExato total;
    auto it = termo.globalMatch(expressao);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString nome = m.captured(2) + sufixo;
        const auto v = valores.find(nome);
        // A name missing from the printed values records a failure and adds nothing, so the
        // remaining terms and lines are still checked.
        EXPECT_NE(v, valores.end()) << nome.toStdString();
        if (v != valores.end()) {
            total += m.captured(1) == QLatin1String("-") ? -v->second : v->second;
        }
    }
    return total;
}

// One line of a statement: its caption, the expressions of its amounts and how they print.
enum class Forma {
    Montantes,         // each expression an amount
    // The two column classes are the suffixes handed to ConfereLinhas, e.g. "PA" and "RR". The
    // expected line is amount A, amount B, then B over A as a percentage.
    ParPercentual,     // one expression over two column classes, then "%" of the second
    PercentualCortado  // one percentage, cut
};
struct LinhaEsperada {
    // Matched against the first printed text of a line through MesmaLegenda.
    const char* legenda;
    Forma forma;
    // Under ParPercentual and PercentualCortado only the first expression is used. Under Montantes
    // there is one expression per printed amount.
    QStringList expressoes;
};

// A line whose caption is `legenda`: the whole caption, or its first line when it wraps.
bool MesmaLegenda(const QString& impressa, const QString& legenda) {
    // A wrapped caption prints its first words on one line. Its text plus a space is then a prefix
    // of the full caption, e.g. "RESTOS A PAGAR INSCRITOS NO EXERCÍCIO," would match the long
    // restos caption.
    return impressa == legenda || legenda.startsWith(impressa + QLatin1Char(' '));
}

// Finds the lines in order and checks their figures; returns each caption's printed amounts
// in hundredths.
std::map<QString, std::vector<qint64>> ConfereLinhas(const QString& modelo,
                                                     const std::vector<LinhaEsperada>& esperadas,
                                                     const ValoresImpressos& valores,
                                                     const QStringList& classes = {}) {
    // Keyed by full caption. A caption listed twice (as in the FUNDEF demonstrative) keeps the
    // amounts of its later line.
    std::map<QString, std::vector<qint64>> impressos;
    const std::vector<LinhaImpressa> linhas = Linhas(modelo);
    // A single forward cursor over the printed lines. Expected lines must be listed in the order
    // they print, since a line already passed is never looked at again.
    size_t proxima = 0;
    for (const LinhaEsperada& e : esperadas) {
        const QString legenda = QString::fromUtf8(e.legenda);
        std::vector<qint64> esperado;
        switch (e.forma) {
            case Forma::Montantes:
                for (const QString& x : e.expressoes) {
                    esperado.push_back(Arredondado(Soma(valores, x)));
                }
                break;
            case Forma::ParPercentual: {
                // Requires two classes whenever a ParPercentual line is present. With the default
                // empty list the index is out of range. "ReceitaImpostos" with {"PA","RR"} reads
                // ReceitaImpostosPA and ReceitaImpostosRR.
                const DecimalExato a = Soma(valores, e.expressoes[0], classes[0]);
                const DecimalExato b = Soma(valores, e.expressoes[0], classes[1]);
                // The percentage is taken from the exact values, not from the two rounded amounts,
                // so it can differ from a ratio of the printed figures.
                esperado = {Arredondado(a), Arredondado(b), Percentual(a, b)};
                break;
            }
            case Forma::PercentualCortado:
                // The value already is a percentage, so it is only cut to hundredths: 60,129
                // expects 6012.
                esperado = {Cortado(Soma(valores, e.expressoes[0]))};
                break;
        }
        // The next line with the caption and as many amounts (a wrapped caption's second
        // line may start like another caption).
        while (proxima < linhas.size() &&
               !(MesmaLegenda(linhas[proxima].textos.value(0), legenda) &&
                 Valores(linhas[proxima]).size() == static_cast<qsizetype>(esperado.size()))) {
            ++proxima;
        }
        // When a line is not found, the check stops here and returns what it collected. Totals
        // that name the missing captions then fail in ConfereTotais.
        if (proxima == linhas.size()) {
            ADD_FAILURE() << "linha não impressa: " << e.legenda;
            return impressos;
        }
        // The post-increment consumes the matched line, so a later expected line with the same
        // caption matches the next printing of it.
        const QStringList textos = Valores(linhas[proxima++]);
        std::vector<qint64> lidos;
        for (const QString& t : textos) {
            // Valores kept only texts that Centesimos accepts, so each one has a value to
            // dereference.
            lidos.push_back(*Centesimos(t));
        }
        EXPECT_EQ(lidos, esperado)
            << e.legenda << ": " << textos.join(QLatin1Char(' ')).toStdString();
        impressos[legenda] = lidos;
    }
    return impressos;
}

// A printed total against the printed lines it adds up, column by column ("-" subtracts).
struct Total {
    // Caption of the printed total line.
    const char* total;
    // Captions of the lines it adds up. A leading '-' marks a line to subtract.
    std::vector<const char*> parcelas;
};

// Checks printed against printed, in hundredths: parts 10,01 and 20,02 require a total of 30,03,
// whatever the exact values were. Only columns 0 to colunas-1 are compared, so for ParPercentual
// lines a count of 2 leaves the percentage column out.
void ConfereTotais(const std::map<QString, std::vector<qint64>>& impressos,
                   const std::vector<Total>& totais, size_t colunas) {
    // A caption that was never read records a failure and counts as zeros, so the other columns
    // and totals are still compared.
    const auto linha = [&](const char* legenda) {
        const auto it = impressos.find(QString::fromUtf8(legenda));
        EXPECT_NE(it, impressos.end()) << legenda;
        return it == impressos.end() ? std::vector<qint64>(colunas, 0) : it->second;
    };
    for (const Total& t : totais) {
        for (size_t c = 0; c < colunas; ++c) {
            qint64 soma = 0;
            for (const char* p : t.parcelas) {
                // For "-Parcela ... (II)" the sign is read from the first character and p + 1 is
                // the caption without it.
                const bool menos = *p == '-';
                soma += (menos ? -1 : 1) * linha(menos ? p + 1 : p).at(c);
            }
            // at(c) requires every named line to have at least colunas amounts.
            EXPECT_EQ(linha(t.total).at(c), soma) << t.total << " coluna " << c;
        }
    }
}

// --- the declaration -----------------------------------------------------------------------

// A program folder with the build's packed metadata and a filled declaration of Goiânia with
// three institutions, shared by the tests.
class Relatorios2006 : public ::testing::Test {
protected:
    // Runs once before all tests of the suite, which share its folder, declaration and values. The
    // declaration must be written by `exemplo` before `valores` can read it.
    static void SetUpTestSuite() {
        casa_ = new PastaTeste;
        // The metadata folder is made visible under the program folder through a symbolic link
        // rather than a copy.
        QFile::link(QStringLiteral(TAVRO_PASTA_METADADOS),
                    casa_->caminho(QStringLiteral("Metadados_Mun_2006")));
        arquivo_ = new QString(casa_->caminho(QStringLiteral("M520870.xml")));
        // Writes a filled declaration with three institutions to arquivo_, inside the program
        // folder.
        const auto exemplo = Cli({QStringLiteral("exemplo"), QStringLiteral("--municipio"),
                                  QStringLiteral("520870"), QStringLiteral("--instituicoes"),
                                  QStringLiteral("3"), QStringLiteral("--preencher"), *arquivo_});
        ASSERT_EQ(exemplo.codigo, 0) << exemplo.erros.toStdString();
        const auto impressos = Cli({QStringLiteral("valores"), *arquivo_});
        ASSERT_EQ(impressos.codigo, 0) << impressos.erros.toStdString();
        valores_ = new ValoresImpressos;
        // Each output line is "name=value". The name is the text before the first '=' and the
        // value is the rest.
        for (const QString& l : impressos.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype igual = l.indexOf(QLatin1Char('='));
            // Lines starting with "Indicador[" are left out of the values, so no expression may
            // name them.
            if (!l.startsWith(QLatin1String("Indicador["))) {
                (*valores_)[l.left(igual)] = DecimalExato::DeDouble(l.mid(igual + 1).toDouble());
            }
        }
    }
    // Releases in reverse order of creation. The pointers were heap-allocated because the suite's
    // shared state outlives each test.
    static void TearDownTestSuite() {
        delete valores_;
        delete arquivo_;
        delete casa_;
    }

    // tavro-cli in the program folder, with Brazilian number conventions.
    static teste::ResultadoProcesso Cli(const QStringList& args) {
        // Starts from the current environment and overrides only what the CLI must see.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The CLI looks up its home and temporary files in the test folder, where the metadata
        // link and the declaration are.
        env.insert(QStringLiteral("TAVRO_HOME"), casa_->caminho());
        env.insert(QStringLiteral("TMPDIR"), casa_->caminho());
        // Brazilian separators are what Centesimos parses in the page models.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
        return ExecutaProcesso(QStringLiteral(TAVRO_CLI_BIN), args, env);
    }

    // Runs `relatorio <nome> <declaration> --texto` and returns the page model from standard
    // output. A failing exit is recorded, but the output is still returned so the checks report
    // what printed.
    static QString Relatorio(const QString& nome) {
        const auto r =
            Cli({QStringLiteral("relatorio"), nome, *arquivo_, QStringLiteral("--texto")});
        EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
        return r.saida;
    }

    // Test folder, created in SetUpTestSuite and null until then.
    static PastaTeste* casa_;
    // Path of the generated declaration inside the test folder.
    static QString* arquivo_;
    // Values printed by `tavro-cli valores`, by name.
    static ValoresImpressos* valores_;
};

PastaTeste* Relatorios2006::casa_ = nullptr;
QString* Relatorios2006::arquivo_ = nullptr;
ValoresImpressos* Relatorios2006::valores_ = nullptr;

TEST_F(Relatorios2006, AnexoResumidoImprimeOsValoresCalculadosESeusTotais) {
    using F = Forma;
    // Budget-execution annex model, checked below in four blocks: receipts, expenses, deductions
    // and limits, then subfunctions.
    const QString modelo = Relatorio(QStringLiteral("rreo"));
    // Each receipt line prints the amount of class PA, the amount of class RR and the RR share of
    // PA.
    const std::vector<LinhaEsperada> receitas = {
        {"RECEITA RESULTANTE DE IMPOSTOS (I)", F::ParPercentual, {"ReceitaResultImpostos"}},
        {"Receitas de Impostos", F::ParPercentual, {"ReceitaImpostos"}},
        {"Impostos",
         F::ParPercentual,
         {"Imposto41112020000+Imposto41112040000+Imposto41112080000+Imposto41113050000"}},
        {"Dívida Ativa dos Impostos", F::ParPercentual, {"DividaAtivImp"}},
        {"Multas, Juros de Mora e Outros Encargos de Impostos e da Dívida Ativa de Impostos",
         F::ParPercentual,
         {"MultaJuroDivAtivImp"}},
        {"Receitas de Transferências Constitucionais e Legais",
         F::ParPercentual,
         {"RecTranfConstLegais"}},
        {"Cota-Parte FPM (85%)", F::ParPercentual, {"CotaParteFPM"}},
        {"Transferência Financeira ICMS-Desoneração - LC nº 87/96 (85%)",
         F::ParPercentual,
         {"TransfFinICMS"}},
        {"Cota-Parte ICMS (85%)", F::ParPercentual, {"CotaParteICMS"}},
        {"Cota-Parte IPI-Exportação (85%)", F::ParPercentual, {"CotaParteIPIExp"}},
        {"Parcela das Transferências Destinadas à Formação do FUNDEF (II)",
         F::ParPercentual,
         {"TransFUNDEF"}},
        {"Cota-Parte ITR (100%)", F::ParPercentual, {"CotaParteITR"}},
        {"Cota-Parte IOF-Ouro (100%)", F::ParPercentual, {"CotaParteIOFOuro"}},
        {"Cota-Parte IPVA (100%)", F::ParPercentual, {"CotaParteIPVA"}},
        {"RECEITAS VINCULADAS AO ENSINO (III)", F::ParPercentual, {"RecVincEnsino"}},
        {"Tranferências Multigovernamentais do FUNDEF (IV)", F::ParPercentual, {"TransfMulti"}},
        {"Transferências de Recursos do FUNDEF (V)", F::ParPercentual, {"TransRecFUNDEF"}},
        {"Complementação da União ao FUNDEF", F::ParPercentual, {"CompUniaoFUNDEF"}},
        {"Transferências do BRIX", F::ParPercentual, {"TransfBrix"}},
        {"Transferências do Salário-Educação", F::ParPercentual, {"CotaParteContrSocial"}},
        {"Outras Transferências do BRIX", F::ParPercentual, {"TransfBrix-CotaParteContrSocial"}},
        {"Transferências de Convênios Destinadas a Programas de Educação",
         F::ParPercentual,
         {"TransfConv"}},
        {"Receita de Operações de Crédito destinada a Educação", F::ParPercentual, {"OpeCredito"}},
        {"Outras Receitas Destinadas à Educação", F::ParPercentual, {"OutrasReceitas"}},
        {"TOTAL DAS RECEITAS (VI)=(I+III-II)", F::ParPercentual, {"TotalReceitas"}},
    };
    // Lines are looked up in the listed order within the whole model, so this block must precede
    // the later ones in print.
    const auto r =
        ConfereLinhas(modelo, receitas, *valores_, {QStringLiteral("PA"), QStringLiteral("RR")});
    // Two columns: the PA and RR amounts of each total, but not the percentages.
    ConfereTotais(
        r,
        {{"RECEITA RESULTANTE DE IMPOSTOS (I)",
          {"Receitas de Impostos", "Receitas de Transferências Constitucionais e Legais"}},
         {"Receitas de Impostos",
          {"Impostos", "Dívida Ativa dos Impostos",
           "Multas, Juros de Mora e Outros Encargos de Impostos e da Dívida Ativa de "
           "Impostos"}},
         {"Receitas de Transferências Constitucionais e Legais",
          {"Cota-Parte FPM (85%)", "Transferência Financeira ICMS-Desoneração - LC nº 87/96 (85%)",
           "Cota-Parte ICMS (85%)", "Cota-Parte IPI-Exportação (85%)",
           "Parcela das Transferências Destinadas à Formação do FUNDEF (II)",
           "Cota-Parte ITR (100%)", "Cota-Parte IOF-Ouro (100%)", "Cota-Parte IPVA (100%)"}},
         {"RECEITAS VINCULADAS AO ENSINO (III)",
          {"Tranferências Multigovernamentais do FUNDEF (IV)", "Transferências do BRIX",
           "Transferências de Convênios Destinadas a Programas de Educação",
           "Receita de Operações de Crédito destinada a Educação",
           "Outras Receitas Destinadas à Educação"}},
         {"Tranferências Multigovernamentais do FUNDEF (IV)",
          {"Transferências de Recursos do FUNDEF (V)", "Complementação da União ao FUNDEF"}},
         {"Transferências do BRIX",
          {"Transferências do Salário-Educação", "Outras Transferências do BRIX"}},
         {"TOTAL DAS RECEITAS (VI)=(I+III-II)",
          {"RECEITA RESULTANTE DE IMPOSTOS (I)", "RECEITAS VINCULADAS AO ENSINO (III)",
           "-Parcela das Transferências Destinadas à Formação do FUNDEF (II)"}}},
        2);

    // Expense lines use classes DA and DL in the same way as receipts use PA and RR.
    const std::vector<LinhaEsperada> despesas = {
        {"DESPESAS VINCULADAS ÀS RECEITAS RESULTANTES DE IMPOSTOS (VII)",
         F::ParPercentual,
         {"DespVincRecResultImp"}},
        {"Despesas com Ensino Fundamental (VIII)", F::ParPercentual, {"DespEnsFund"}},
        {"Despesas com Educação Infantil em Creches e Pré-Escolas (IX)",
         F::ParPercentual,
         {"DespEducInfantil"}},
        {"Outras Despesas com Ensino", F::ParPercentual, {"OutrasDespesas"}},
        {"DESPESAS VINCULADAS AO FUNDEF, NO ENSINO FUNDAMENTAL  (X)",
         F::ParPercentual,
         {"DespVincFUNDEF"}},
        {"Pagamento dos Profissionais do Magistério do Ensino Fundamental (XI)",
         F::ParPercentual,
         {"PagtoMagisterio"}},
        {"Outras Despesas no Ensino Fundamental", F::ParPercentual, {"OutrasDespEnsFund"}},
        {"VINCULADAS À CONTRIBUIÇÃO SOCIAL DO SALÁRIO-EDUCAÇÃO",
         F::ParPercentual,
         {"VincSalarioEduc"}},
        {"FINANCIADAS COM RECURSOS DE OPERAÇÕES DE CRÉDITO",
         F::ParPercentual,
         {"FinanOperacoesCred"}},
        {"FINANCIADAS COM OUTROS RECURSOS VINCULADOS À EDUCAÇÃO",
         F::ParPercentual,
         {"FinanOutros"}},
        {"TOTAL DAS DESPESAS COM ENSINO (XII)", F::ParPercentual, {"TotDespEnsino"}},
    };
    // Each expense expression reads its DA value and its DL value.
    const auto d =
        ConfereLinhas(modelo, despesas, *valores_, {QStringLiteral("DA"), QStringLiteral("DL")});
    ConfereTotais(d,
                  {{"DESPESAS VINCULADAS ÀS RECEITAS RESULTANTES DE IMPOSTOS (VII)",
                    {"Despesas com Ensino Fundamental (VIII)",
                     "Despesas com Educação Infantil em Creches e Pré-Escolas (IX)",
                     "Outras Despesas com Ensino"}},
                   {"DESPESAS VINCULADAS AO FUNDEF, NO ENSINO FUNDAMENTAL  (X)",
                    {"Pagamento dos Profissionais do Magistério do Ensino Fundamental (XI)",
                     "Outras Despesas no Ensino Fundamental"}},
                   {"TOTAL DAS DESPESAS COM ENSINO (XII)",
                    {"DESPESAS VINCULADAS ÀS RECEITAS RESULTANTES DE IMPOSTOS (VII)",
                     "DESPESAS VINCULADAS AO FUNDEF, NO ENSINO FUNDAMENTAL  (X)",
                     "VINCULADAS À CONTRIBUIÇÃO SOCIAL DO SALÁRIO-EDUCAÇÃO",
                     "FINANCIADAS COM RECURSOS DE OPERAÇÕES DE CRÉDITO",
                     "FINANCIADAS COM OUTROS RECURSOS VINCULADOS À EDUCAÇÃO"}}},
                  2);

    // Each template's %1 is filled with column number k from 1 to 4.
    const QString p = QStringLiteral("RestoPagarControleP%1");
    const QString e = QStringLiteral("RestoPagarControleE%1");
    const QString i = QStringLiteral("RestoPagarControleI%1");
    const QString f = QStringLiteral("RestoPagarControleF%1");
    QStringList restosMde;
    QStringList restosFundamental;
    // For k = 2 the MDE expression is
    // "RestoPagarControleP2+RestoPagarControleE2+RestoPagarControleI2+RestoPagarControleF2". The
    // fundamental one keeps only P2 and F2. Each restos line then expects four amounts.
    for (int k = 1; k <= 4; ++k) {
        restosMde << p.arg(k) + QLatin1Char('+') + e.arg(k) + QLatin1Char('+') + i.arg(k) +
                         QLatin1Char('+') + f.arg(k);
        restosFundamental << p.arg(k) + QLatin1Char('+') + f.arg(k);
    }
    // Plain amounts without column classes. The three minimum lines each expect a single cut
    // percentage.
    const std::vector<LinhaEsperada> resto = {
        {"PERDA NAS TRANSFERÊNCIAS DO FUNDEF (XIII)", F::Montantes, {"PerdaFundef"}},
        {"GANHO NAS TRANSFERÊNCIAS DO FUNDEF", F::Montantes, {"GanhoFundef"}},
        {"PARCELA DO GANHO/COMPLEMENTAÇÃO DO FUNDEF APLICADA NO EXERCÍCIO (XIV)",
         F::Montantes,
         {"ParcelaAplicada"}},
        {"RESTOS A PAGAR INSCRITOS NO EXERCÍCIO, SEM DISPONIBILIDADE FINANCEIRA VINCULADA DE "
         "RECURSOS PRÓPRIOS ¹",
         F::Montantes,
         {"RestosPagarCancelados"}},
        {"Despesas com Ensino Fundamental (XV)", F::Montantes, {"DespFundRestosPagar"}},
        {"Despesas com Educação Infantil em Creches e Pré-Escolas",
         F::Montantes,
         {"DespEducInfRestosPagar"}},
        {"DESPESAS VINCULADAS AO SUPERÁVIT FINANCEIRO DO GANHO/COMPLEMENTAÇÃO DO FUNDEF DO "
         "EXERCÍCIO ANTERIOR (XVI)",
         F::Montantes,
         {"DespVinculadaSuperavit"}},
        {"TOTAL (XVII)", F::Montantes, {"TotalDeducoes"}},
        {"RESTOS A PAGAR DE DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO", F::Montantes,
         restosMde},
        {"RESTOS A PAGAR DE DESPESAS COM ENSINO FUNDAMENTAL", F::Montantes, restosFundamental},
        {"MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO (XVIII)",
         F::Montantes,
         {"CompensacaoRestosPagarP+CompensacaoRestosPagarE+CompensacaoRestosPagarI"}},
        {"ENSINO FUNDAMENTAL (XIX)",
         F::Montantes,
         {"CompensacaoRestosPagarF+CompensacaoRestosPagarP"}},
        {"TOTAL DAS DESPESAS CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL  (XX) = [(VII + X "
         "+ XIII) - XVII]",
         F::Montantes,
         {"TotalLimConst"}},
        {"MÍNIMO DE 25% DAS RECEITAS RESULTANTES DE IMPOSTOS NA MANUTENÇÃO E DESENVOLVIMENTO DO "
         "ENSINO [(XX - XVIII) / I]",
         F::PercentualCortado,
         {"Minimo25MDE"}},
        {"MÍNIMO DE 60% DOS RECURSOS COM MDE NO ENSINO FUNDAMENTAL [(VIII + X + XIII) - (XIV + "
         "XV + XVI + XIX)] / (I x 0,25)",
         F::PercentualCortado,
         {"Minimo60MDE"}},
        {"MÍNIMO DE 60% DO FUNDEF NA REMUNERAÇÃO DO MAGISTÉRIO ENSINO FUNDAMENTAL (XI / IV)",
         F::PercentualCortado,
         {"Minimo60Fundef"}},
        {"SALDO FINANCEIRO DO FUNDEF",
         F::Montantes,
         {"SaldoFinFundefAnoAnt", "SaldoFinFundefAtual"}},
    };
    // No classes are passed, since this block has no ParPercentual line.
    const auto x = ConfereLinhas(modelo, resto, *valores_);
    // One column: only the first amount of each line. The four-amount restos lines are not part of
    // any total here.
    ConfereTotais(x,
                  {{"RESTOS A PAGAR INSCRITOS NO EXERCÍCIO, SEM DISPONIBILIDADE FINANCEIRA "
                    "VINCULADA DE RECURSOS PRÓPRIOS ¹",
                    {"Despesas com Ensino Fundamental (XV)",
                     "Despesas com Educação Infantil em Creches e Pré-Escolas"}},
                   {"TOTAL (XVII)",
                    {"PARCELA DO GANHO/COMPLEMENTAÇÃO DO FUNDEF APLICADA NO EXERCÍCIO (XIV)",
                     "RESTOS A PAGAR INSCRITOS NO EXERCÍCIO, SEM DISPONIBILIDADE FINANCEIRA "
                     "VINCULADA DE RECURSOS PRÓPRIOS ¹",
                     "DESPESAS VINCULADAS AO SUPERÁVIT FINANCEIRO DO GANHO/COMPLEMENTAÇÃO DO "
                     "FUNDEF DO EXERCÍCIO ANTERIOR (XVI)"}}},
                  1);

    std::vector<LinhaEsperada> subfuncoes;
    // Seven named subfunctions, matched by position to DespSubfuncao361 to DespSubfuncao367.
    const char* nomes[] = {"ENSINO FUNDAMENTAL",  "ENSINO MÉDIO",
                           "ENSINO PROFISSIONAL", "ENSINO SUPERIOR",
                           "EDUCAÇÃO INFANTIL",   "EDUCAÇÃO DE JOVENS E ADULTOS",
                           "EDUCAÇÃO ESPECIAL"};
    // The "Outras Subfunções" line is the remainder: TotalSubfuncao minus each of the seven,
    // "TotalSubfuncao-DespSubfuncao361-...-DespSubfuncao367".
    QString outras = QStringLiteral("TotalSubfuncao");
    for (int k = 0; k < 7; ++k) {
        subfuncoes.push_back(
            {nomes[k], F::ParPercentual, {QStringLiteral("DespSubfuncao36%1").arg(k + 1)}});
        outras += QStringLiteral("-DespSubfuncao36%1").arg(k + 1);
    }
    subfuncoes.push_back({"Outras Subfunções", F::ParPercentual, {outras}});
    subfuncoes.push_back({"TOTAL DAS DESPESAS COM ENSINO", F::ParPercentual, {"TotalSubfuncao"}});
    const auto s =
        ConfereLinhas(modelo, subfuncoes, *valores_, {QStringLiteral("DA"), QStringLiteral("DL")});
    // The total must equal the seven named lines plus the remainder, as printed.
    std::vector<const char*> parcelas(std::begin(nomes), std::end(nomes));
    parcelas.push_back("Outras Subfunções");
    ConfereTotais(s, {{"TOTAL DAS DESPESAS COM ENSINO", parcelas}}, 2);
}

TEST_F(Relatorios2006, DemonstrativoFundefImprimeOsValoresCalculadosESeusTotais) {
    using F = Forma;
    // FUNDEF demonstrative: one amount per line, no classes.
    const QString modelo = Relatorio(QStringLiteral("fundef"));
    // Two caption pairs repeat ("Mínimo de 60%" and a "Máximo de 40%" pair differing in one word).
    // The forward cursor gives the first to the Aplicar values and the second to the Aplicado
    // values.
    const std::vector<LinhaEsperada> linhas = {
        {"Transferências de Recursos do FUNDEF - código 4.17.24.01.00.00",
         F::Montantes,
         {"TransfRecursosFUNDEFRR"}},
        {"Transferências da Complementação da União ao FUNDEF - código 4.17.24.02.00.00",
         F::Montantes,
         {"CompUniaoFUNDEFRR"}},
        {"Rentabilidade de Aplicações Financeiras do FUNDEF (art. 3° §6 LF 9424/96) - código "
         "4.13.25.01.02.00",
         F::Montantes,
         {"RentabilidadeFUNDEFRR"}},
        {"TOTAL DAS RECEITAS", F::Montantes, {"TotalReceitasFUNDEF"}},
        {"12", F::Montantes, {"DespEnsFundFUNDEF"}},
        {"( - ) Restos a Pagar Cancelados e Inscritos sem Disponibilidade Financeira",
         F::Montantes,
         {"DespFUNDEFRestosPagar"}},
        {"TOTAL DAS  DEDUÇÕES", F::Montantes, {"TotalDeducoesFUNDEF"}},
        {"TOTAL DAS DESPESAS COM ENSINO FUNDAMENTAL", F::Montantes, {"TotalDespEnsFundFUNDEF"}},
        {"Repasse Patronal de Docentes ao Regime Próprio de Previdência Social - RPPS",
         F::Montantes,
         {"RepassePatronalDocentesFUNDEF"}},
        {"Repasse Patronal aos Demais Profissionais de Manutenção e Administração do Ensino",
         F::Montantes,
         {"RepassePatronalDemaisFUNDEF"}},
        {"SUBTOTAL", F::Montantes, {"RepassePatronalFUNDEF"}},
        {"TOTAL", F::Montantes, {"TotalDespesasFUNDEF"}},
        {"Mínimo de 60% - Remuneração dos Profissionais do Magistério em Efetivo Exercício",
         F::Montantes,
         {"AplicarProfFUNDEF"}},
        {"Máximo de 40% - Demais Depesas com a Manutenção e Desenvolvimento do Ensino "
         "Fundamental",
         F::Montantes,
         {"AplicarDemaisFUNDEF"}},
        {"Mínimo de 60% - Remuneração dos Profissionais do Magistério em Efetivo Exercício",
         F::Montantes,
         {"AplicadoProfFUNDEF"}},
        {"Máximo de 40% - Demais Despesas com Manutenção e Desenvolvimento do Ensino "
         "Fundamental",
         F::Montantes,
         {"AplicadoDemaisFUNDEF"}},
    };
    const auto impressos = ConfereLinhas(modelo, linhas, *valores_);
    // One column. The expense total is the line captioned "12" minus the deductions total.
    ConfereTotais(impressos,
                  {{"TOTAL DAS RECEITAS",
                    {"Transferências de Recursos do FUNDEF - código 4.17.24.01.00.00",
                     "Transferências da Complementação da União ao FUNDEF - código "
                     "4.17.24.02.00.00",
                     "Rentabilidade de Aplicações Financeiras do FUNDEF (art. 3° §6 LF 9424/96) "
                     "- código 4.13.25.01.02.00"}},
                   {"TOTAL DAS DESPESAS COM ENSINO FUNDAMENTAL", {"12", "-TOTAL DAS  DEDUÇÕES"}},
                   {"SUBTOTAL",
                    {"Repasse Patronal de Docentes ao Regime Próprio de Previdência Social - RPPS",
                     "Repasse Patronal aos Demais Profissionais de Manutenção e Administração do "
                     "Ensino"}},
                   {"TOTAL", {"TOTAL DAS DESPESAS COM ENSINO FUNDAMENTAL", "SUBTOTAL"}}},
                  1);

    // The two shares: the teachers' rounded to hundredths, the other expenses' cut.
    const auto percentual = [&modelo](const char* legenda) -> QString {
        // Scans the whole model from the top and takes the first line with the caption and exactly
        // three texts, returning its middle text. It returns an empty string when no such line
        // exists.
        for (const LinhaImpressa& l : Linhas(modelo)) {
            if (MesmaLegenda(l.textos.value(0), QString::fromUtf8(legenda)) &&
                l.textos.size() == 3) {
                return l.textos.at(1);
            }
        }
        return {};
    };
    const auto texto = [](qint64 centesimos) -> QString {
        // Formats hundredths as printed, without thousands separators: 6512 gives "65,12 %" and -5
        // gives "-0,05 %". The printed text has its '.' removed before comparing, so "1.234,56 %"
        // compares as "1234,56 %".
        const qint64 modulo = std::abs(centesimos);
        return (centesimos < 0 ? QStringLiteral("-") : QString()) +
               QStringLiteral("%1,%2 %").arg(modulo / 100).arg(modulo % 100, 2, 10, QChar(u'0'));
    };
    // std::map::at throws when the name was not printed. Minimo60Fundef is cut in the annex but
    // rounded here, so the same value is held to both rules.
    const DecimalExato professores = valores_->at(QStringLiteral("Minimo60Fundef"));
    const DecimalExato demais = valores_->at(QStringLiteral("PorcDemaisFUNDEF"));
    EXPECT_EQ(percentual("Mínimo de 60% - Remuneração dos Profissionais do Magistério em Efetivo "
                         "Exercício")
                  .remove(QLatin1Char('.')),
              texto(Arredondado(professores)));
    EXPECT_EQ(percentual("Máximo de 40% - Demais Despesas com Manutenção e Desenvolvimento do "
                         "Ensino Fundamental")
                  .remove(QLatin1Char('.')),
              texto(Cortado(demais)));
}

// The consolidated spreadsheets, run as the menu entries run them on the open declaration:
// each parent row prints the sum of its children's printed amounts, each accumulator the
// signed sum of the printed rows of its formula.
TEST_F(Relatorios2006, QuadrosConsolidadosSomamAsLinhasImpressas) {
    // Runs the reports in-process on an opened declaration instead of through the CLI. The
    // metadata folder needs the trailing '/', and the work folder is created before loading.
    Ambiente ambiente;
    ambiente.pastaMetadados = QStringLiteral(TAVRO_PASTA_METADADOS "/");
    ambiente.pastaTrabalho = casa_->caminho(QStringLiteral("trabalho/"));
    ambiente.pastaArquivos = casa_->caminho();
    QDir().mkpath(ambiente.pastaTrabalho);
    Metadados metadados;
    CarregaMetadados(ambiente, metadados);
    std::unique_ptr<Declaracao> declaracao;
    {
        // The interaction object lives only while the declaration is opened, and the block ends it
        // before the reports run.
        teste::InteracaoRoteirizada ui;
        ASSERT_TRUE(AbreDeclaracao(declaracao, metadados, *arquivo_, ambiente.pastaArquivos));
    }

    // Receipt spreadsheet first, then expense spreadsheet, with the same checks.
    for (const bool receita : {true, false}) {
        const DefinicaoRelatorio* definicao =
            ProcuraRelatorio(receita ? QStringLiteral("consolidado-receitas")
                                     : QStringLiteral("consolidado-despesas"));
        // The report is assembled against the open declaration, run, and turned into the same text
        // model that Linhas parses.
        ContextoRelatorio contexto{*declaracao};
        const auto relatorio = definicao->monta(contexto);
        ASSERT_TRUE(relatorio);
        const QString modelo = TextoModelo(relatorio->executa());
        // The folder whose grid the report printed supplies the column count, items and
        // accumulators that the printed rows are matched against.
        const PastasConsolidadas pastas = LocalizaPastasConsolidadas(declaracao->arvore());
        const TPasta& pasta = *(receita ? pastas.receita : pastas.despesa);
        const int colunas = pasta.colunas().quantidade();
        const TListaItem& itens = pasta.itens();

        // The printed rows: the lines with one amount per value column, in grid order.
        std::vector<std::vector<qint64>> linhas;
        // Only lines with exactly one amount per value column count as rows. Headers and captions
        // drop out, so row i of this list is the i-th printed grid row.
        for (const LinhaImpressa& l : Linhas(modelo)) {
            const QStringList valores = Valores(l);
            if (valores.size() == colunas) {
                linhas.emplace_back();
                for (const QString& v : valores) {
                    linhas.back().push_back(*Centesimos(v));
                }
            }
        }
        // Items print first and accumulators after them. With this count, index p is item p and
        // index quantidade + k is accumulator k.
        ASSERT_EQ(static_cast<int>(linhas.size()),
                  itens.quantidade() + pasta.acumuladores().quantidade());

        int pais = 0;
        for (int p = 0; p < itens.quantidade(); ++p) {
            // Rows without children are leaves; they are only checked as parts of a parent.
            if (!itens.temFilhos(p)) {
                continue;
            }
            ++pais;
            std::vector<qint64> soma(static_cast<size_t>(colunas), 0);
            const int nivel = itens.item(p)->nivel();
            // The scan stops at the first row not deeper than the parent. Only direct children
            // (level + 1) are added; deeper rows are already inside their own parent's amount. For
            // a level-1 parent followed by levels 2, 3, 2, 1, the two level-2 rows are summed.
            for (int f = p + 1; f < itens.quantidade() && itens.item(f)->nivel() > nivel; ++f) {
                if (itens.item(f)->nivel() == nivel + 1) {
                    for (int c = 0; c < colunas; ++c) {
                        soma[static_cast<size_t>(c)] +=
                            linhas[static_cast<size_t>(f)][static_cast<size_t>(c)];
                    }
                }
            }
            EXPECT_EQ(linhas[static_cast<size_t>(p)], soma)
                << itens.item(p)->codigoMostrado().toStdString();
        }
        // More than ten parents must be checked, so an empty or flat grid cannot pass unnoticed.
        EXPECT_GT(pais, 10);
        int termos = 0;
        for (int k = 0; k < pasta.acumuladores().quantidade(); ++k) {
            const TAcumulador& a = *pasta.acumuladores().acumulador(k);
            std::vector<qint64> soma(static_cast<size_t>(colunas), 0);
            // Each term adds its sign times the printed row of the item whose code it names.
            for (int t = 0; t < a.formula().quantidade(); ++t) {
                const TItemFormula& termo = *a.formula().termo(t);
                const int linha = itens.localizaPorCodigoItem(termo.codigoItem());
                if (linha < 0) {
                    continue;  // a row the folder does not have adds nothing
                }
                ++termos;
                for (int c = 0; c < colunas; ++c) {
                    soma[static_cast<size_t>(c)] +=
                        termo.sinal() * linhas[static_cast<size_t>(linha)][static_cast<size_t>(c)];
                }
            }
            EXPECT_EQ(linhas[static_cast<size_t>(itens.quantidade() + k)], soma)
                << a.nome().toStdString();
        }
        // Counts terms over all accumulators of this spreadsheet. More than one must have matched
        // a row, so the accumulator check is not vacuous.
        EXPECT_GT(termos, 1);
    }
}

// The spreadsheet of an institution's folder saved as a PDF from the command line.
TEST_F(Relatorios2006, PlanilhaDeInstituicaoEmPdf) {
    // The PDF is written into the test folder and read back as text with pdftotext.
    const QString pdf = casa_->caminho(QStringLiteral("planilha.pdf"));
    const auto r =
        Cli({QStringLiteral("relatorio"), QStringLiteral("planilha"), *arquivo_,
             QStringLiteral("--pasta"), QStringLiteral("101"), QStringLiteral("--instituicao"),
             QStringLiteral("3"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    // "-layout" keeps the printed arrangement, and "-" sends the text to standard output.
    const auto texto = ExecutaProcesso(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_EQ(texto.codigo, 0);
    EXPECT_TRUE(texto.saida.contains(QStringLiteral("Município: Goiânia")))
        << texto.saida.toStdString();
    EXPECT_TRUE(texto.saida.contains(QStringLiteral("Página: 1"))) << texto.saida.toStdString();

    // Without --pasta the planilha report must exit with 1. A folder number the declaration lacks
    // exits with 2 and names that number in the error output.
    const auto uso =
        Cli({QStringLiteral("relatorio"), QStringLiteral("planilha"), *arquivo_,
             QStringLiteral("--instituicao"), QStringLiteral("3"), QStringLiteral("--texto")});
    EXPECT_EQ(uso.codigo, 1);
    const auto semPasta =
        Cli({QStringLiteral("relatorio"), QStringLiteral("planilha"), *arquivo_,
             QStringLiteral("--pasta"), QStringLiteral("999"), QStringLiteral("--texto")});
    EXPECT_EQ(semPasta.codigo, 2);
    EXPECT_TRUE(semPasta.erros.contains(QStringLiteral("A declaração não tem a pasta 999")))
        << semPasta.erros.toStdString();
}

}  // namespace
}  // namespace tavro
