// Group 3 on the shipped metadata: the federal transfers declared by the direct administration
// and again by an institution (405 to 411), and education expenses declared twice, across
// institutions and within one group of spreadsheets (413 to 425).

#include "verification/CenarioRegras.h"

#include "model/Pasta.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavro;
using teste::CenarioRegras;

namespace {

// The group number passed to CenarioRegras::executa; it runs rules 405 to 411 and 413 to 425
// together.
constexpr int Duplicatas = 2;

// The error text of rule 405 for identical values in the direct administration and Fundação 1;
// Contabilizada405 is its warning text for values present on both sides that differ. Both are
// compared character for character.
const QString Identica405 = QStringLiteral(
    "A previsão atualizada da conta 4.17.21.35.00.00foi declarada com valores idênticos na "
    "planilha de receitas da Adm. Direta e na Entidade da Adm. Indireta Fundação 1. Verifique os "
    "valores informados e em caso de dúvida entre em contato com o TAVRO.");
const QString Contabilizada405 = QStringLiteral(
    "A previsão atualizada da conta 4.17.21.35.00.00foi contabilizada na planilha de receitas da "
    "Adm. Direta e da Entidade da Adm Indireta Fundação 1. Verifique as informações prestadas e "
    "em caso de dúvida entre em contato com o TAVRO por e-mail.");

// A typed cell: the folder (COD_PAST and occurrence), the account, the column and the text.
struct Celula {
    int pasta;
    int ocorrencia;
    const char* conta;
    const char* classe;
    // Read as UTF-8, so texts like "1.234,56" reach the scenario exactly as written.
    const char* texto;
};

// For each cell, looks up the spreadsheet for (pasta, ocorrencia) and types texto into row conta,
// column classe.
void Digita(CenarioRegras& c, const std::vector<Celula>& celulas) {
    for (const Celula& x : celulas) {
        c.digita(c.planilha(x.pasta, x.ocorrencia), x.conta, x.classe, QString::fromUtf8(x.texto));
    }
}

}  // namespace

// Rule 405 compares column PA of the direct administration's folder 1 with folder 101 of each
// institution.
TEST(Duplicatas, TransferenciasDaDiretaContraCadaInstituicao) {
    // 4.17.21.35.00.00 is the total of the federal program rows: typed through its first row.
    const char* brix = "41721350010";
    const char* convenios = "41761020000";
    struct Caso {
        const char* nome;
        std::vector<Celula> celulas;  // column PA of folder 1 (direct) and 101 (institutions)
        StatusCritica status;
        QString mensagem;
        const char* conta;  // of the related cell
    };
    // A negative ocorrencia means the direct administration, folder 1 occurrence 0; otherwise it
    // is folder 101 of that institution. So pa(1, ...) is the second institution, which the
    // messages call Fundação 2.
    const auto pa = [](int ocorrencia, const char* conta, const char* texto) {
        return Celula{ocorrencia < 0 ? 1 : 101, std::max(ocorrencia, 0), conta, "PA", texto};
    };
    // Trace: equal values give an error and a one-cent gap gives a warning. A missing, negative or
    // unmatched direct value gives nothing. The last two cases run three sides: a later warning
    // does not replace an earlier error, while a later error does replace the earlier finding and
    // names Fundação 2.
    const Caso casos[] = {
        {"idênticas",
         {pa(-1, brix, "1000,00"), pa(0, brix, "1000,00")},
         stPendente,
         Identica405,
         "41721350000"},
        {"um centavo de diferença",
         {pa(-1, brix, "1000,00"), pa(0, brix, "999,99")},
         stAviso,
         Contabilizada405,
         "41721350000"},
        {"direta sem valor", {pa(0, brix, "1000,00")}, stOK, {}, nullptr},
        {"direta negativa", {pa(-1, brix, "-5,00"), pa(0, brix, "-5,00")}, stOK, {}, nullptr},
        {"só a direta", {pa(-1, brix, "1000,00")}, stOK, {}, nullptr},
        {"convênios idênticos na segunda instituição",
         {pa(-1, convenios, "500,00"), pa(1, convenios, "500,00")},
         stPendente,
         QStringLiteral("A previsão atualizada da conta 4.17.61.02.00.00foi declarada com valores "
                        "idênticos na planilha de receitas da Adm. Direta e na Entidade da Adm. "
                        "Indireta Fundação 2. Verifique os valores informados e em caso de dúvida "
                        "entre em contato com o TAVRO."),
         "41761020000"},
        // A later institution replaces the finding, but an error is never turned into a warning.
        {"erro seguido de aviso",
         {pa(-1, brix, "1000,00"), pa(0, brix, "1000,00"), pa(1, brix, "10,00")},
         stPendente,
         Identica405,
         "41721350000"},
        {"aviso seguido de erro",
         {pa(-1, brix, "1000,00"), pa(0, brix, "10,00"), pa(1, brix, "1000,00")},
         stPendente,
         QString(Identica405).replace(QStringLiteral("Fundação 1"), QStringLiteral("Fundação 2")),
         "41721350000"},
    };
    for (const Caso& caso : casos) {
        // Two institutions, so folder 101 has occurrences 0 and 1.
        CenarioRegras c(2);
        Digita(c, caso.celulas);
        c.executa(Duplicatas);
        const TCritica& r = c.critica(405);
        EXPECT_EQ(r.titulo(), QStringLiteral("Previsão Atualizada 2007"));
        EXPECT_EQ(r.status(), caso.status) << caso.nome;
        EXPECT_EQ(r.mensagem(), caso.mensagem) << caso.nome;
        if (caso.conta != nullptr) {
            const TDadoRelacionado& dado = r.dadoRelacionado();
            // The related node is always the direct administration's folder 1, whichever
            // institution matched.
            EXPECT_EQ(dado.nodo, &c.planilha(1)) << caso.nome;
            EXPECT_EQ(dado.tipo, drCelulaPasta);
            EXPECT_EQ(dado.codigoItem, QString::fromLatin1(caso.conta)) << caso.nome;
            EXPECT_EQ(dado.codigoColuna, QStringLiteral("PA"));
        }
        // Rule 410 reads column RR, which no case types, so it must stay OK however 405 ends.
        EXPECT_EQ(c.critica(410).status(), stOK) << caso.nome;
    }
}

// The same transfer row in three columns: RR equal on both sides, RO differing by 1,00, and PA
// left blank.
TEST(Duplicatas, ReceitaRealizadaEOrcadaTemSeusTitulosEColunas) {
    CenarioRegras c(1);
    Digita(c, {{1, 0, "41721350010", "RR", "70,00"},
               {101, 0, "41721350010", "RR", "70,00"},
               {1, 0, "41721350010", "RO", "80,00"},
               {101, 0, "41721350010", "RO", "81,00"}});
    const TListaCriticas& lista = c.executa(Duplicatas);
    // The group yields eight critiques in a fixed order; a failure here stops the test before it
    // indexes the list.
    ASSERT_EQ(lista.quantidade(), 8);
    const int numeros[] = {405, 410, 411, 413, 414, 415, 420, 425};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lista.critica(i)->numero(), numeros[i]);
    }
    const TCritica& rr = c.critica(410);
    EXPECT_EQ(rr.titulo(), QStringLiteral("Receita Realizada 2006"));
    // The equal RR values, 70,00 on both sides, give the error.
    EXPECT_EQ(rr.status(), stPendente);
    EXPECT_TRUE(rr.mensagem().startsWith(
        QStringLiteral("A receita realizada da conta 4.17.21.35.00.00foi declarada")));
    EXPECT_EQ(rr.dadoRelacionado().codigoColuna, QStringLiteral("RR"));
    const TCritica& ro = c.critica(411);
    EXPECT_EQ(ro.titulo(), QStringLiteral("Receita Orçada 2007"));
    // RO values of 80,00 and 81,00 differ, so they give the warning with the "contabilizada"
    // wording.
    EXPECT_EQ(ro.status(), stAviso);
    EXPECT_TRUE(
        ro.mensagem().startsWith(QStringLiteral("A receita orçada da conta 4.17.21.35.00.00foi "
                                                "contabilizada")));
    EXPECT_EQ(ro.dadoRelacionado().codigoColuna, QStringLiteral("RO"));
}

// With zero institutions there is nothing to compare against; inserting the indirect
// administration's node without any institution must still leave 405 OK.
TEST(Duplicatas, TransferenciasSemInstituicoesNaoSaoComparadas) {
    for (const bool comNodoIndireta : {false, true}) {
        CenarioRegras c(0);
        if (comNodoIndireta) {
            c.d().arvore().insereNodoIndireta();
        }
        Digita(c, {{1, 0, "41721350010", "PA", "1000,00"}});
        c.executa(Duplicatas);
        EXPECT_EQ(c.critica(405).status(), stOK) << comNodoIndireta;
    }
}

// The five expense rules each search one column for the same amount in two spreadsheets;
// classes[k] is the column of regras[k].
TEST(Duplicatas, DespesasIguaisEmDuasPlanilhas) {
    const QString fim = QStringLiteral(
        ". Verifique os valores informados e em caso de dúvida entre em contato com o TAVRO.");
    struct Esperado {
        int numero;  // the rule that finds it; the other four pass
        int pasta;   // the related folder (COD_PAST, occurrence)
        int ocorrencia;
        const char* conta;
        QString mensagem;
    };
    struct Caso {
        const char* nome;
        std::vector<Celula> celulas;
        // Empty means all five rules must pass; otherwise each entry names the rule that finds the
        // pair and the cell it points to.
        std::vector<Esperado> achados;
    };
    const QString fundamental = QStringLiteral(
        "O valor gasto com MDE declarado no item 3.31.90.11.00.00 da subfunção de "
        "despesa Ensino Fundamental Regular de 361 - Ensino Fundamental ");
    // The amounts are compared as numbers: "1234,56" matches "1.234,56" and "1234,560", and "50"
    // matches "50,00". Equal zeros and negatives are not reported, totals are not compared, and a
    // one-cent gap is no match. In "cada coluna por si" the lone DO value finds no partner, so 425
    // passes.
    const Caso casos[] = {
        {"duas instituições",
         {{104, 0, "33190110000", "DL", "1234,56"}, {104, 1, "33190110000", "DL", "1.234,56"}},
         {{415, 104, 0, "33190110000",
           fundamental +
               QStringLiteral("da entidade Fundação 1 está idêntico ao da Ensino Fundamental "
                              "Regular de 361 - Ensino Fundamental da entidade Fundação 2") +
               fim}}},
        {"direta e instituição",
         {{5, 0, "33190110000", "DL", "1234,56"}, {104, 0, "33190110000", "DL", "1234,560"}},
         {{415, 5, 0, "33190110000",
           fundamental +
               QStringLiteral("da administração direta está idêntico ao da Ensino Fundamental "
                              "Regular de 361 - Ensino Fundamental da entidade Fundação 1") +
               fim}}},
        {"dentro de um grupo",
         {{16, 0, "33190110000", "DL", "50,00"}, {17, 0, "33190110000", "DL", "50"}},
         {{415, 16, 0, "33190110000",
           QStringLiteral("O valor gasto com MDE declarado no item 3.31.90.11.00.00 da subfunção "
                          "de despesa Creche de 365 - Educação Infantil da administração direta "
                          "está idêntico ao da Pré-Escola de 365 - Educação Infantil da "
                          "administração direta") +
               fim}}},
        {"zeros iguais",
         {{16, 0, "33190110000", "DL", "0"}, {17, 0, "33190110000", "DL", "0"}},
         {}},
        {"negativos iguais",
         {{16, 0, "33190110000", "DL", "-3,00"}, {17, 0, "33190110000", "DL", "-3,00"}},
         {}},
        // The totals of 3.31.90.00.00.00 are equal, but totals are not compared.
        {"iguais só nas linhas-mães",
         {{16, 0, "33190110000", "DL", "50,00"}, {17, 0, "33190130000", "DL", "50,00"}},
         {}},
        {"um centavo de diferença",
         {{16, 0, "33190110000", "DL", "50,00"}, {17, 0, "33190110000", "DL", "50,01"}},
         {}},
        {"classes diferentes",
         {{5, 0, "33390300000", "DL", "70,00"}, {37, 0, "33390300000", "DL", "70,00"}},
         {}},
        // 217 and 218 show no code of their own: they borrow their group's 361, not each other's.
        {"código emprestado do grupo",
         {{217, 0, "33190110000", "DL", "9,00"}, {218, 0, "33190110000", "DL", "9,00"}},
         {}},
        {"cada coluna por si",
         {{5, 0, "33190110000", "DA", "10,00"},
          {104, 0, "33190110000", "DA", "10,00"},
          {16, 0, "33390300000", "DP", "20,00"},
          {17, 0, "33390300000", "DP", "20,00"},
          {16, 0, "33390300000", "DO", "20,00"}},
         {{413, 5, 0, "33190110000", {}}, {420, 16, 0, "33390300000", {}}}},
        // The earliest first spreadsheet, then its earliest second one, then its first row: the
        // row of 3.33.90.30 wins although 3.31.90.11 comes first, its match being in a later
        // institution.
        {"o primeiro par",
         {{16, 0, "33190110000", "DL", "5,00"},
          {17, 0, "33190110000", "DL", "5,00"},
          {5, 0, "33190110000", "DL", "7,00"},
          {104, 1, "33190110000", "DL", "7,00"},
          {5, 0, "33390300000", "DL", "8,00"},
          {104, 0, "33390300000", "DL", "8,00"}},
         {{415, 5, 0, "33390300000",
           QStringLiteral("O valor gasto com MDE declarado no item 3.33.90.30.00.00 da subfunção "
                          "de despesa Ensino Fundamental Regular de 361 - Ensino Fundamental da "
                          "administração direta está idêntico ao da Ensino Fundamental Regular de "
                          "361 - Ensino Fundamental da entidade Fundação 1") +
               fim}}},
        // FUNDEF rows carry a 12th character: the same account number in the other personnel
        // group is another row.
        {"FUNDEF, mesma linha",
         {{37, 0, "331901100001", "DL", "300,00"}, {136, 0, "331901100001", "DL", "300,00"}},
         {{415, 37, 0, "331901100001",
           QStringLiteral("O valor gasto com MDE declarado no item 3.31.90.11.00.00 da subfunção "
                          "de despesa Ensino Fundamental Regular de 361 - Ensino Fundamental da "
                          "administração direta está idêntico ao da Ensino Fundamental Regular de "
                          "361 - Ensino Fundamental da entidade Fundação 1") +
               fim}}},
        {"FUNDEF, outro grupo de pessoal",
         {{37, 0, "331901100001", "DL", "300,00"}, {136, 0, "331901100002", "DL", "300,00"}},
         {}},
    };
    const std::pair<int, const char*> regras[] = {
        {413, "Dotação Atualizada 2006"}, {414, "Despesa Empenhada 2006"},
        {415, "Despesa Liquidada 2006"},  {420, "Despesa Paga 2006"},
        {425, "Despesa Orçada 2007"},
    };
    // Parallel to regras: the column each rule's related cell must name.
    const char* classes[] = {"DA", "DE", "DL", "DP", "DO"};
    for (const Caso& caso : casos) {
        CenarioRegras c(2);
        Digita(c, caso.celulas);
        c.executa(Duplicatas);
        for (int k = 0; k < 5; ++k) {
            const auto [numero, titulo] = regras[k];
            const TCritica& r = c.critica(numero);
            EXPECT_EQ(r.titulo(), QString::fromUtf8(titulo));
            // Scans every entry, so e ends at the last finding for this rule; nullptr means the
            // rule must pass.
            const Esperado* e = nullptr;
            for (const Esperado& x : caso.achados) {
                e = x.numero == numero ? &x : e;
            }
            if (e == nullptr) {
                EXPECT_EQ(r.status(), stOK) << caso.nome << " " << numero;
                continue;
            }
            EXPECT_EQ(r.status(), stPendente) << caso.nome << " " << numero;
            // An empty expected message skips the comparison, as in "cada coluna por si", which
            // checks only status and related cell.
            if (!e->mensagem.isEmpty()) {
                EXPECT_EQ(r.mensagem(), e->mensagem) << caso.nome;
            }
            const TDadoRelacionado& dado = r.dadoRelacionado();
            // The cell reported is the first spreadsheet of the pair, such as folder 5 rather than
            // 104 in "direta e instituição".
            EXPECT_EQ(dado.nodo, &c.planilha(e->pasta, e->ocorrencia)) << caso.nome;
            EXPECT_EQ(dado.tipo, drCelulaPasta);
            EXPECT_EQ(dado.codigoItem, QString::fromLatin1(e->conta)) << caso.nome;
            EXPECT_EQ(dado.codigoColuna, QString::fromLatin1(classes[k])) << caso.nome;
        }
    }
}

// Many copies of one spreadsheet, each with amounts of its own: the pair found is the earliest
// first spreadsheet with a match anywhere after it, whatever lies between.
TEST(Duplicatas, EntreMuitasInstituicoesOPrimeiroPar) {
    // Every institution first gets its own amount 1000 + i in both rows, so no two match until the
    // overrides below. Occurrence i is named Fundação i + 1 in messages.
    constexpr int instituicoes = 12;
    CenarioRegras c(instituicoes);
    for (int i = 0; i < instituicoes; ++i) {
        const QString proprio = QString::number(1000 + i) + QStringLiteral(",00");
        c.digita(c.planilha(104, i), "33190110000", "DL", proprio);
        c.digita(c.planilha(104, i), "33390300000", "DL", proprio);
    }
    // Fundação 3 and 11 share a personnel amount; Fundação 5 and 7, a later one, share material.
    c.digita(c.planilha(104, 10), "33190110000", "DL", QStringLiteral("1002,00"));
    // Occurrence 10's 1002,00 now equals occurrence 2's personnel, and occurrence 6's 1004,00
    // equals occurrence 4's material. The personnel pair starts earlier, at occurrence 2, so rule
    // 415 reports it and points at planilha(104, 2).
    c.digita(c.planilha(104, 6), "33390300000", "DL", QStringLiteral("1004,00"));
    // The direct administration's allocation is found again in the last institution.
    c.digita(c.planilha(5), "33190110000", "DA", QStringLiteral("77,00"));
    // Occurrence 11 is the last institution, which the message names Fundação 12.
    c.digita(c.planilha(104, instituicoes - 1), "33190110000", "DA", QStringLiteral("77,00"));
    c.executa(Duplicatas);

    const TCritica& dl = c.critica(415);
    EXPECT_EQ(dl.status(), stPendente);
    EXPECT_EQ(dl.mensagem(),
              QStringLiteral("O valor gasto com MDE declarado no item 3.31.90.11.00.00 da "
                             "subfunção de despesa Ensino Fundamental Regular de 361 - Ensino "
                             "Fundamental da entidade Fundação 3 está idêntico ao da Ensino "
                             "Fundamental Regular de 361 - Ensino Fundamental da entidade "
                             "Fundação 11. Verifique os valores informados e em caso de dúvida "
                             "entre em contato com o TAVRO."));
    EXPECT_EQ(dl.dadoRelacionado().nodo, &c.planilha(104, 2));
    const TCritica& da = c.critica(413);
    EXPECT_EQ(da.status(), stPendente);
    EXPECT_EQ(da.dadoRelacionado().nodo, &c.planilha(5));
    EXPECT_TRUE(da.mensagem().contains(QStringLiteral("da entidade Fundação 12. Verifique")))
        << qPrintable(da.mensagem());
    // Nothing is typed in DE, so rule 414 has no pair to find.
    EXPECT_EQ(c.critica(414).status(), stOK);
}

// The columns of the rules left on are searched together: switching some rules off must not
// shift another rule onto a neighbour's column.
TEST(Duplicatas, RegrasInibidasNaoDeslocamAsColunas) {
    // Rules 413 and 415 are switched off, while equal amounts sit in DA, DE, DL and DO of folders
    // 5 and 104.
    CenarioRegras c(1);
    c.d().defineCriticasInibidas({QStringLiteral("413"), QStringLiteral("415")});
    Digita(c, {{5, 0, "33190110000", "DA", "10,00"},
               {104, 0, "33190110000", "DA", "10,00"},
               {5, 0, "33190110000", "DE", "20,00"},
               {104, 0, "33190110000", "DE", "20,00"},
               {5, 0, "33190110000", "DL", "30,00"},
               {104, 0, "33190110000", "DL", "30,00"},
               {5, 0, "33190110000", "DO", "40,00"},
               {104, 0, "33190110000", "DO", "40,00"}});
    c.executa(Duplicatas);
    // Switched-off rules report stInibida rather than OK. Rule 420 passes because DP holds
    // nothing. Rules 414 and 425 find their pairs.
    const std::pair<int, StatusCritica> esperados[] = {
        {413, stInibida}, {414, stPendente}, {415, stInibida}, {420, stOK}, {425, stPendente}};
    for (const auto& [numero, status] : esperados) {
        EXPECT_EQ(c.critica(numero).status(), status) << numero;
    }
    // The related columns must be each rule's own, DE and DO, which shows the remaining rules were
    // not moved onto the columns of the inhibited ones.
    EXPECT_EQ(c.critica(414).dadoRelacionado().codigoColuna, QStringLiteral("DE"));
    EXPECT_EQ(c.critica(425).dadoRelacionado().codigoColuna, QStringLiteral("DO"));
}
