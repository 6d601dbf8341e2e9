// The budget-execution summary annex ("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA",
// "rreo"): revenues of taxes and transfers, expenses in education by funding tie, the FUNDEF
// loss or gain, the deductions, the unpaid commitments, the constitutional limits, the FUNDEF
// balance and the expenses by subfunction, on one portrait page.
//
// Every amount is a calculated value printed as the engine holds it; the few lines the annex
// forms itself (the four taxes, "Outras Transferências do BRIX", the unpaid-commitment and
// compensation sums, "Outras Subfunções") add or subtract those exact values. The "%" columns
// cut b × 100 ÷ a to hundredths; the three limits, already percentages, are cut likewise.

#include "calc/ValoresCalculados.h"
#include "declaration/Declaracao.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "reports/Quadro.h"
#include "reports/RegistroRelatorios.h"
#include "reports/TextosValores.h"

namespace tavro {

namespace {

using V = IdValor;

// The report's own title. The heading lines printed at the top of the page are built separately in
// montaCabecalho.
const QString TituloResumido = QStringLiteral(
    "Quadro Demonstrativo das Receitas e Despesas com Manutenção e Desenvolvimento do Ensino - "
    "MDE");

// The annex fills one page: small type, tight rows.
constexpr Fonte FonteCorpo{5.5, false};
// Used for the five centred lines of the page header.
constexpr Fonte FonteTitulos{5, true};
constexpr double MargemLinhas = 0.25;
constexpr double EntreTabelas = 1;
// Width of every amount column. The first column of each table is declared with width 0.
constexpr double LarguraValor = 26;
constexpr double LarguraPercentual = 11;
constexpr double LarguraInicial = 18;
// Indent per level in Nivel: a level 2 row starts 6 in from the left.
constexpr double Recuo = 3;

// Filled from the declaration's metadata by the registration lambda at the end of the file.
struct Periodo {
    int ano = 0;
    QString tipo;  // TIP_PERI
    bool ultimoDoAno = false;
};

// The heading of the revenue "realizadas" column: the period the amounts cover.
QString TituloRealizadas(const Periodo& p) {
    // The last period of the year covers the whole year, whatever its type.
    if (p.ultimoDoAno) {
        return QStringLiteral("No ano");
    }
    // "S" marks a semester period; any other type is labelled as a bimester.
    return p.tipo == QLatin1String("S") ? QStringLiteral("No Semestre")
                                        : QStringLiteral("No Bimestre");
}

// Builds every row in its constructor, table by table, into one Quadro over the detail band, and
// the order of the calls is the order on the page. Amounts are read through v_ only during
// construction and are turned into text at once.
class RelResumidoExecOrcamentaria : public Relatorio {
public:
    RelResumidoExecOrcamentaria(TValoresCalculados& valores, const Periodo& periodo,
                                const QString& municipio, const QString& siglaUF)
        : Relatorio(TituloResumido, Orientacao::Retrato), v_(&valores), ano_(periodo.ano) {
        // Top and bottom margins of 8 each, to help the annex fit on one page.
        margemTopo = margemBase = 8;
        montaCabecalho(municipio, siglaUF);
        // All tables share this one Quadro, so each table opens below the one before it.
        Quadro q(detalhe(), larguraUtil(), FonteCorpo, MargemLinhas);
        receitas(q, TituloRealizadas(periodo));
        despesas(q);
        deducoes(q);
        restosAPagar(q);
        limites(q);
        subfuncoes(q);
        notas(q);
        v_ = nullptr;  // every text is in place: the run needs no value
    }

private:
    // ano(-1) gives the previous year, which the restos-a-pagar and FUNDEF balance headings use.
    QString ano(int delta = 0) const { return QString::number(ano_ + delta); }
    // Valid only during construction, because the constructor sets v_ to null at its end.
    DecimalExato x(V id) { return v_->exato(id); }
    QString t(V id) { return TextoMontante(x(id)); }
    // Level n indents by n × Recuo. The bold flag marks heading and total rows.
    static EstiloLinha Nivel(int nivel, bool negrito = false) {
        return {negrito, false, nivel * Recuo};
    }

    void montaCabecalho(const QString& municipio, const QString& siglaUF) {
        Banda& b = cabecalhoPagina();
        const double w = larguraUtil();
        b.rotulo(0, 0, w,
                 QStringLiteral("Tabela 19B - Demonstrativo das Receitas e Despesas com "
                                "Manutenção e Desenvolvimento do Ensino - MDE - MUNICÍPIOS"),
                 {7, true});
        // The municipality name is uppercased and joined to the state's acronym by a hyphen.
        const QStringList centrais{
            QStringLiteral("MUNICÍPIO DE ") + municipio.toUpper() + QLatin1Char('-') + siglaUF,
            QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
            QStringLiteral("DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E "
                           "DESENVOLVIMENTO DO ENSINO - MDE"),
            QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL"),
            QStringLiteral("ANO: ") + ano()};
        // The five centred lines sit at y 4 to 13.2, leaving y at 15.5. After the 0.5 gap, the
        // reference line sits at 16 and the band is 19 high.
        double y = 4;
        for (const QString& linha : centrais) {
            b.rotulo(0, y, w, linha, FonteTitulos, Alinhamento::Centro);
            y += 2.3;
        }
        y += 0.5;
        // The legal reference takes the left half of the line and the currency unit the right
        // half, aligned right.
        b.rotulo(0, y, w / 2, QStringLiteral(" Lei 9.394/96, Art. 72 - Anexo X"), FonteCorpo);
        b.rotulo(w / 2, y, w / 2, QStringLiteral("R$1,00"), FonteCorpo, Alinhamento::Direita);
        b.altura = y + 3;
    }

    // A table of lines with two amounts and the "%" of the second over the first, the column
    // of the initial forecast (or appropriation) left empty.
    void tabelaTresColunas(Quadro& q, const QString& titulo, const QString& grupoA,
                           const QString& tituloA, const QString& grupoB, const QString& tituloB,
                           const QString& percentual) {
        // The INICIAL column and the updated column share group A's heading, and the % column has
        // no group.
        q.tabela({{0, titulo},
                  {LarguraInicial, QStringLiteral("INICIAL"), grupoA},
                  {LarguraValor, tituloA, grupoA},
                  {LarguraValor, tituloB, grupoB},
                  {LarguraPercentual, percentual}});
    }
    void linhaTres(Quadro& q, const QString& texto, const DecimalExato& a, const DecimalExato& b,
                   EstiloLinha estilo) {
        // Cells in column order: the label, the empty initial column, a, b, and
        // TextoPercentualLinha(a, b), which gives b over a.
        q.linha({texto, QString(), TextoMontante(a), TextoMontante(b), TextoPercentualLinha(a, b)},
                estilo);
    }
    // Overload that reads both amounts from the calculated values by their identifiers.
    void linhaTres(Quadro& q, const QString& texto, V a, V b, EstiloLinha estilo) {
        linhaTres(q, texto, x(a), x(b), estilo);
    }
    // A table of one "VALOR" column.
    static void tabelaValor(Quadro& q, const QString& titulo) {
        q.tabela({{0, titulo}, {LarguraValor, QStringLiteral("VALOR")}});
    }

    void receitas(Quadro& q, const QString& realizadas) {
        tabelaTresColunas(q, QStringLiteral("RECEITAS"), QStringLiteral("PREVISÃO"),
                          QStringLiteral("ATUALIZADA\n(a)"), QStringLiteral("RECEITAS REALIZADAS"),
                          realizadas + QStringLiteral("\n(b)"), QStringLiteral("%\n(b/a)"));
        linhaTres(q, QStringLiteral("RECEITA RESULTANTE DE IMPOSTOS (I)"),
                  V::ReceitaResultImpostosPA, V::ReceitaResultImpostosRR, Nivel(0, true));
        linhaTres(q, QStringLiteral("Receitas de Impostos"), V::ReceitaImpostosPA,
                  V::ReceitaImpostosRR, Nivel(1));
        // The "Impostos" line is formed here as the sum of four tax values, separately for the
        // forecast and the realized column.
        const DecimalExato impostosPA = x(V::Imposto41112020000PA) + x(V::Imposto41112040000PA) +
                                        x(V::Imposto41112080000PA) + x(V::Imposto41113050000PA);
        const DecimalExato impostosRR = x(V::Imposto41112020000RR) + x(V::Imposto41112040000RR) +
                                        x(V::Imposto41112080000RR) + x(V::Imposto41113050000RR);
        linhaTres(q, QStringLiteral("Impostos"), impostosPA, impostosRR, Nivel(2));
        linhaTres(q, QStringLiteral("Dívida Ativa dos Impostos"), V::DividaAtivImpPA,
                  V::DividaAtivImpRR, Nivel(2));
        linhaTres(q,
                  QStringLiteral("Multas, Juros de Mora e Outros Encargos de Impostos e da Dívida "
                                 "Ativa de Impostos"),
                  V::MultaJuroDivAtivImpPA, V::MultaJuroDivAtivImpRR, Nivel(2));
        linhaTres(q, QStringLiteral("Receitas de Transferências Constitucionais e Legais"),
                  V::RecTranfConstLegaisPA, V::RecTranfConstLegaisRR, Nivel(1));
        // Each transfer pairs its forecast and realized identifiers. They print in this order, all
        // at level 2.
        const struct {
            const char* texto;
            V pa;
            V rr;
        } transferencias[] = {
            {"Cota-Parte FPM (85%)", V::CotaParteFPMPA, V::CotaParteFPMRR},
            {"Transferência Financeira ICMS-Desoneração - LC nº 87/96 (85%)", V::TransfFinICMSPA,
             V::TransfFinICMSRR},
            {"Cota-Parte ICMS (85%)", V::CotaParteICMSPA, V::CotaParteICMSRR},
            {"Cota-Parte IPI-Exportação (85%)", V::CotaParteIPIExpPA, V::CotaParteIPIExpRR},
            {"Parcela das Transferências Destinadas à Formação do FUNDEF (II)", V::TransFUNDEFPA,
             V::TransFUNDEFRR},
            {"Cota-Parte ITR (100%)", V::CotaParteITRPA, V::CotaParteITRRR},
            {"Cota-Parte IOF-Ouro (100%)", V::CotaParteIOFOuroPA, V::CotaParteIOFOuroRR},
            {"Cota-Parte IPVA (100%)", V::CotaParteIPVAPA, V::CotaParteIPVARR},
        };
        for (const auto& l : transferencias) {
            // fromUtf8 because the labels hold accented characters in plain char literals.
            linhaTres(q, QString::fromUtf8(l.texto), l.pa, l.rr, Nivel(2));
        }
        linhaTres(q, QStringLiteral("RECEITAS VINCULADAS AO ENSINO (III)"), V::RecVincEnsinoPA,
                  V::RecVincEnsinoRR, Nivel(0, true));
        linhaTres(q, QStringLiteral("Tranferências Multigovernamentais do FUNDEF (IV)"),
                  V::TransfMultiPA, V::TransfMultiRR, Nivel(1));
        linhaTres(q, QStringLiteral("Transferências de Recursos do FUNDEF (V)"),
                  V::TransRecFUNDEFPA, V::TransRecFUNDEFRR, Nivel(2));
        linhaTres(q, QStringLiteral("Complementação da União ao FUNDEF"), V::CompUniaoFUNDEFPA,
                  V::CompUniaoFUNDEFRR, Nivel(2));
        linhaTres(q, QStringLiteral("Transferências do BRIX"), V::TransfBrixPA, V::TransfBrixRR,
                  Nivel(1));
        linhaTres(q, QStringLiteral("Transferências do Salário-Educação"),
                  V::CotaParteContrSocialPA, V::CotaParteContrSocialRR, Nivel(2));
        // The BRIX total minus the salário-educação share, in each column. For example, 1,000 and
        // 300 give 700.
        linhaTres(q, QStringLiteral("Outras Transferências do BRIX"),
                  x(V::TransfBrixPA) - x(V::CotaParteContrSocialPA),
                  x(V::TransfBrixRR) - x(V::CotaParteContrSocialRR), Nivel(2));
        linhaTres(q,
                  QStringLiteral("Transferências de Convênios Destinadas a Programas de Educação"),
                  V::TransfConvPA, V::TransfConvRR, Nivel(1));
        linhaTres(q, QStringLiteral("Receita de Operações de Crédito destinada a Educação"),
                  V::OpeCreditoPA, V::OpeCreditoRR, Nivel(1));
        linhaTres(q, QStringLiteral("Outras Receitas Destinadas à Educação"), V::OutrasReceitasPA,
                  V::OutrasReceitasRR, Nivel(1));
        // The total comes from the engine as its own value, not as a sum of the rows above.
        linhaTres(q, QStringLiteral("TOTAL DAS RECEITAS (VI)=(I+III-II)"), V::TotalReceitasPA,
                  V::TotalReceitasRR, Nivel(0, true));
    }

    void despesas(Quadro& q) {
        q.espaco(EntreTabelas);
        // The second and third columns use the letters c and d, so the % column reads d over c.
        tabelaTresColunas(q, QStringLiteral("DESPESAS COM ENSINO POR VINCULAÇÃO"),
                          QStringLiteral("DOTAÇÃO"), QStringLiteral("ATUALIZADA\n(c)"),
                          QStringLiteral("DESPESAS LIQUIDADS"), QStringLiteral("No ano\n(d)"),
                          QStringLiteral("%\n(d/c)"));
        const struct {
            const char* texto;
            V da;
            V dl;
            int nivel;
        } linhas[] = {
            {"DESPESAS VINCULADAS ÀS RECEITAS RESULTANTES DE IMPOSTOS (VII)",
             V::DespVincRecResultImpDA, V::DespVincRecResultImpDL, 0},
            {"Despesas com Ensino Fundamental (VIII)", V::DespEnsFundDA, V::DespEnsFundDL, 1},
            {"Despesas com Educação Infantil em Creches e Pré-Escolas (IX)", V::DespEducInfantilDA,
             V::DespEducInfantilDL, 1},
            {"Outras Despesas com Ensino", V::OutrasDespesasDA, V::OutrasDespesasDL, 1},
            {"DESPESAS VINCULADAS AO FUNDEF, NO ENSINO FUNDAMENTAL  (X)", V::DespVincFUNDEFDA,
             V::DespVincFUNDEFDL, 0},
            {"Pagamento dos Profissionais do Magistério do Ensino Fundamental (XI)",
             V::PagtoMagisterioDA, V::PagtoMagisterioDL, 1},
            {"Outras Despesas no Ensino Fundamental", V::OutrasDespEnsFundDA,
             V::OutrasDespEnsFundDL, 1},
            {"VINCULADAS À CONTRIBUIÇÃO SOCIAL DO SALÁRIO-EDUCAÇÃO", V::VincSalarioEducDA,
             V::VincSalarioEducDL, 0},
            {"FINANCIADAS COM RECURSOS DE OPERAÇÕES DE CRÉDITO", V::FinanOperacoesCredDA,
             V::FinanOperacoesCredDL, 0},
            {"FINANCIADAS COM OUTROS RECURSOS VINCULADOS À EDUCAÇÃO", V::FinanOutrosDA,
             V::FinanOutrosDL, 0},
            {"TOTAL DAS DESPESAS COM ENSINO (XII)", V::TotDespEnsinoDA, V::TotDespEnsinoDL, 0},
        };
        for (const auto& l : linhas) {
            // Level 0 rows print bold; level 1 rows are indented and in the normal font.
            linhaTres(q, QString::fromUtf8(l.texto), l.da, l.dl, Nivel(l.nivel, l.nivel == 0));
        }
    }

    void deducoes(Quadro& q) {
        q.espaco(EntreTabelas);
        tabelaValor(q, QStringLiteral("PERDA/GANHO NAS TRANSFERÊNCIAS DO FUNDEF"));
        // Single-amount rows: t() turns each calculated value straight into text.
        q.linha({QStringLiteral("PERDA NAS TRANSFERÊNCIAS DO FUNDEF (XIII)"), t(V::PerdaFundef)});
        q.linha({QStringLiteral("GANHO NAS TRANSFERÊNCIAS DO FUNDEF"), t(V::GanhoFundef)});

        q.espaco(EntreTabelas);
        tabelaValor(q, QStringLiteral("DEDUÇÕES DA DESPESA"));
        q.linha({QStringLiteral("PARCELA DO GANHO/COMPLEMENTAÇÃO DO FUNDEF APLICADA NO EXERCÍCIO "
                                "(XIV)"),
                 t(V::ParcelaAplicada)});
        // The ¹ mark refers to the first footnote added by notas.
        q.linha({QStringLiteral("RESTOS A PAGAR INSCRITOS NO EXERCÍCIO, SEM DISPONIBILIDADE "
                                "FINANCEIRA VINCULADA DE RECURSOS PRÓPRIOS ¹"),
                 t(V::RestosPagarCancelados)});
        q.linha({QStringLiteral("Despesas com Ensino Fundamental (XV)"), t(V::DespFundRestosPagar)},
                Nivel(1));
        q.linha({QStringLiteral("Despesas com Educação Infantil em Creches e Pré-Escolas"),
                 t(V::DespEducInfRestosPagar)},
                Nivel(1));
        q.linha({QStringLiteral("DESPESAS VINCULADAS AO SUPERÁVIT FINANCEIRO DO "
                                "GANHO/COMPLEMENTAÇÃO DO FUNDEF DO EXERCÍCIO ANTERIOR (XVI)"),
                 t(V::DespVinculadaSuperavit)});
        // TOTAL (XVII) is read from the engine, not added up from the lines above.
        q.linha({QStringLiteral("TOTAL (XVII)"), t(V::TotalDeducoes)}, Nivel(0, true));
    }

    void restosAPagar(Quadro& q) {
        q.espaco(EntreTabelas);
        const QString restos = QStringLiteral("RESTOS A PAGAR");
        // Columns (e) and (f) have no group; the last two columns share the "RESTOS A PAGAR" group
        // heading.
        q.tabela(
            {{0, QStringLiteral("CONTROLE DE RESTOS A PAGAR VINCULADOS A EDUCAÇÃO")},
             {LarguraValor,
              QStringLiteral("Aplicação Mínima em ") + ano(-1) + QStringLiteral("\n(e)")},
             {LarguraValor,
              QStringLiteral("Aplicação Apurada em ") + ano(-1) + QStringLiteral("\n(f)")},
             {LarguraValor, QStringLiteral("Inscritos em 31 de Dezembro de ") + ano(-1), restos},
             {LarguraValor, QStringLiteral("Cancelados em ") + ano() + QStringLiteral("\n(g)"),
              restos}});
        // Column k (1 to 4) of the control amounts of one class: the four of a class are
        // adjacent in the catalogue.
        const auto controle = [this](V primeiro, int k) {
            // Assumes the catalogue stores the four control values of a class at consecutive
            // indices. For example, k = 3 reads the value two indices past the first one.
            return x(ValorDoIndice(Indice(primeiro) + k - 1));
        };
        QStringList mde{QStringLiteral(
            "RESTOS A PAGAR DE DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO")};
        QStringList fundamental{
            QStringLiteral("RESTOS A PAGAR DE DESPESAS COM ENSINO FUNDAMENTAL")};
        for (int k = 1; k <= 4; ++k) {
            const DecimalExato p = controle(V::RestoPagarControleP1, k);
            const DecimalExato f = controle(V::RestoPagarControleF1, k);
            mde << TextoMontante(p + controle(V::RestoPagarControleE1, k) +
                                 controle(V::RestoPagarControleI1, k) + f);
            fundamental << TextoMontante(p + f);
        }
        q.linha(mde);
        q.linha(fundamental);

        q.espaco(EntreTabelas);
        tabelaValor(q, QStringLiteral("COMPENSAÇÃO DE RESTOS A PAGAR CANCELADOS EM ") + ano());
        const DecimalExato p = x(V::CompensacaoRestosPagarP);
        q.linha({QStringLiteral("MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO (XVIII)"),
                 TextoMontante(p + x(V::CompensacaoRestosPagarE) + x(V::CompensacaoRestosPagarI))});
        q.linha({QStringLiteral("ENSINO FUNDAMENTAL (XIX)"),
                 TextoMontante(x(V::CompensacaoRestosPagarF) + p)});

        q.espaco(EntreTabelas);
        // A table with no headings and one value column, for the constitutional-limit total.
        q.tabela({{0}, {LarguraValor}});
        q.linha({QStringLiteral("TOTAL DAS DESPESAS CONSIDERADAS PARA FINS DE LIMITE "
                                "CONSTITUCIONAL  (XX) = [(VII + X + XIII) - XVII]"),
                 t(V::TotalLimConst)},
                Nivel(0, true));
    }

    void limites(Quadro& q) {
        q.espaco(EntreTabelas);
        q.tabela({{0, QStringLiteral("TABELA DE CUMPRIMENTO DOS LIMITES CONSTITUCIONAIS ²")},
                  {LarguraValor, QStringLiteral("%")}});
        const struct {
            const char* texto;
            V valor;
            const char* referencia;
        } linhas[] = {
            {"MÍNIMO DE 25% DAS RECEITAS RESULTANTES DE IMPOSTOS NA MANUTENÇÃO E DESENVOLVIMENTO "
             "DO ENSINO [(XX - XVIII) / I]",
             V::Minimo25MDE, "Caput do artigo 212 da CF/88"},
            {"MÍNIMO DE 60% DOS RECURSOS COM MDE NO ENSINO FUNDAMENTAL [(VIII + X + XIII) - (XIV "
             "+ XV + XVI + XIX)] / (I x 0,25)",
             V::Minimo60MDE, "Caput do artigo 60 do ADCT"},
            {"MÍNIMO DE 60% DO FUNDEF NA REMUNERAÇÃO DO MAGISTÉRIO ENSINO FUNDAMENTAL (XI / IV)",
             V::Minimo60Fundef, "§ 5º do artigo 60 do ADCT"},
        };
        for (const auto& l : linhas) {
            // The limits are already percentages, so TextoCortado prints them cut rather than
            // through TextoPercentualLinha. An indented row with the legal reference follows each
            // one.
            q.linha({QString::fromUtf8(l.texto), TextoCortado(x(l.valor))});
            q.linha({QString::fromUtf8(l.referencia)}, Nivel(1));
        }

        q.espaco(EntreTabelas);
        // The FUNDEF balance at the end of the previous year and in the current year, side by
        // side.
        q.tabela({{0},
                  {LarguraValor, QStringLiteral("Em 31 de dezembro de ") + ano(-1)},
                  {LarguraValor, QStringLiteral("Em ") + ano()}});
        q.linha({QStringLiteral("SALDO FINANCEIRO DO FUNDEF"), t(V::SaldoFinFundefAnoAnt),
                 t(V::SaldoFinFundefAtual)},
                Nivel(0, true));
    }

    void subfuncoes(Quadro& q) {
        q.espaco(EntreTabelas);
        // The headings use the letters h and i, so the % column reads i over h.
        tabelaTresColunas(
            q, QStringLiteral("DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO POR SUBFUNÇÃO"),
            QStringLiteral("DOTAÇÃO"), QStringLiteral("ATUALIZADA\n(h)"),
            QStringLiteral("DESPESAS LIQUIDADS"), QStringLiteral("No ano\n(i)"),
            QStringLiteral("%\n(i/h)"));
        const char* nomes[] = {"ENSINO FUNDAMENTAL",  "ENSINO MÉDIO",
                               "ENSINO PROFISSIONAL", "ENSINO SUPERIOR",
                               "EDUCAÇÃO INFANTIL",   "EDUCAÇÃO DE JOVENS E ADULTOS",
                               "EDUCAÇÃO ESPECIAL"};
        // Starts from the totals and subtracts each listed subfunction. The result is "Outras
        // Subfunções", so the printed lines add up to the total. For example, a total of 1,000
        // with 600 listed leaves 400.
        DecimalExato outrasDA = x(V::TotalSubfuncaoDA);
        DecimalExato outrasDL = x(V::TotalSubfuncaoDL);
        // The seven iterations must match the seven names.
        for (int i = 0; i < 7; ++i) {
            // Assumes the seven subfunction values of each column are consecutive in the
            // catalogue, starting at the 361 entry.
            const V da = ValorDoIndice(Indice(V::DespSubfuncao361DA) + i);
            const V dl = ValorDoIndice(Indice(V::DespSubfuncao361DL) + i);
            outrasDA -= x(da);
            outrasDL -= x(dl);
            linhaTres(q, QString::fromUtf8(nomes[i]), da, dl, Nivel(0));
        }
        linhaTres(q, QStringLiteral("Outras Subfunções"), outrasDA, outrasDL, Nivel(0));
        linhaTres(q, QStringLiteral("TOTAL DAS DESPESAS COM ENSINO"), V::TotalSubfuncaoDA,
                  V::TotalSubfuncaoDL, Nivel(0, true));
    }

    static void notas(Quadro& q) {
        // Ends the last table before the free text. The ¹ and ² marks in the notes match those in
        // the deductions and limits headings.
        q.fechaTabela();
        q.espaco(1);
        q.texto(QStringLiteral("FONTE:"), FonteCorpo, Alinhamento::Esquerda);
        q.texto(QStringLiteral("¹ Os valores referentes à parcela dos Restos a Pagar inscritos sem "
                               "disponibilidade financeira vinculada à educação deverão ser "
                               "informados somente no RREO do último bimestre do exercício."),
                FonteCorpo, Alinhamento::Esquerda);
        q.texto(QStringLiteral("² Limites mínimos anuais a serem cumpridos no encerramento do "
                               "exercício."),
                FonteCorpo, Alinhamento::Esquerda);
    }

    TValoresCalculados* v_;  // while the report is built
    int ano_;
};

// Registered under the key "rreo". The lambda prepares the calculated values from the tree and
// hands them to the report.
const RegistraRelatorio registro({
    QStringLiteral("rreo"),
    QStringLiteral("Relatório Resumido da Execução Orçamentária (RREO)"),
    QStringLiteral("relRREO"),
    [](ContextoRelatorio& c) -> std::unique_ptr<Relatorio> {
        Declaracao& d = c.declaracao;
        // Prepara rebuilds the consolidated folders first: the annex reads them.
        FonteCalculoDeclaracao fonte(d);
        // The values are held only inside this lambda. The report has read everything it prints,
        // and cleared its pointer, before the lambda returns.
        const auto valores = TValoresCalculados::Prepara(d.arvore(), fonte);
        const Metadados& md = d.metadados();
        // The period comes from the metadata: its type picks the realized-revenue heading, and the
        // last-of-year flag overrides it with "No ano".
        return std::make_unique<RelResumidoExecOrcamentaria>(
            *valores, Periodo{d.ano(), md.tipoPeriodo, md.ultimoPeriodoAno},
            d.gerais().nomeMunicipio, d.gerais().siglaUF);
    },
});

}  // namespace

}  // namespace tavro
