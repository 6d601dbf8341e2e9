// Group 4 on the shipped metadata: the accounts every municipality with Ensino Fundamental pupils
// must fill (509 to 511, absent where they do not apply) and the catch-all personnel account of
// the FUNDEF spreadsheets (519 to 521).

#include "verification/CenarioRegras.h"

#include "model/Pasta.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavro;
using teste::CenarioRegras;
using teste::ReferenciaMunicipio;

namespace {

// The group number passed to CenarioRegras::executa in every test of this file; the critiques are
// then read back by their rule numbers.
constexpr int Despesas = 3;

// The accounts the rules look at, as typed (a leaf under each total the rules sum).
const char* const PessoalFundef = "331901100001";
// Unlike PessoalFundef these codes have eleven characters, and that difference is what separates
// the FUNDEF personnel row from the own-resources one in the expected related cells below.
const char* const Vencimentos = "33190110000";
const char* const Material = "33390300000";
const char* const Terceiros = "33390390000";
const char* const Equipamentos = "34490520000";

// Folder `codigo` (occurrence `ocorrencia`) with 1,00 in the three columns of the rules for
// each account.
struct Preenche {
    // The COD_PAST handed to CenarioRegras::planilha together with ocorrencia.
    int codigo;
    int ocorrencia;
    // Every account listed gets "1,00" in each of the columns DE, DL and DP; an empty list types
    // nothing.
    std::vector<const char*> contas;
};

// Walks the entries in order and types into the spreadsheet that planilha returns for each
// (codigo, ocorrencia). For example, {37, 0, {PessoalFundef}} types three cells, one per column.
// An empty vector leaves the scenario as built.
void Aplica(CenarioRegras& c, const std::vector<Preenche>& preenchimentos) {
    for (const Preenche& p : preenchimentos) {
        for (const char* conta : p.contas) {
            // These are the columns of rules 509, 510 and 511 in that order, so one filling makes
            // all three rules see the same data and each case expects a single status for the
            // three.
            for (const char* classe : {"DE", "DL", "DP"}) {
                c.digita(c.planilha(p.codigo, p.ocorrencia), conta, classe, QStringLiteral("1,00"));
            }
        }
    }
}

// The two complete fillings differ only in the personnel account: the FUNDEF sheet takes the
// twelve-character PessoalFundef, the own-resources sheet the eleven-character Vencimentos.
const std::vector<const char*> FundefCompleto = {PessoalFundef, Material, Terceiros, Equipamentos};
const std::vector<const char*> ProprioCompleto = {Vencimentos, Material, Terceiros, Equipamentos};

}  // namespace

// Each case starts from a fresh scenario and fills a little more than the previous one, so the
// expected message walks through the order of the checks. First comes the personnel total, which
// is an error; then material, then 3.44, then the own-resources folder 5, each of which is a
// warning. The last two cases expect no finding.
TEST(Despesas, PreenchimentoObrigatorio) {
    // Only the warnings end with this suffix; an error carries its own "deve ser preenchida."
    // wording instead.
    const QString verifique = QStringLiteral(
        " não foi preenchida. Verifique se você realmente não dispõe dessa "
        "informação.");
    struct Caso {
        const char* nome;
        int municipio;
        int instituicoes;
        std::vector<Preenche> preenche;
        StatusCritica status;
        // Checked only against rule 509; 510 and 511 are checked for status and related cell
        // alone.
        QString mensagem;  // in column DE (rule 509)
        // Together with ocorrencia and conta it names the cell the critique must point to; conta
        // is nullptr where nothing is found and the related cell is not checked.
        int pasta;         // the related folder (COD_PAST, occurrence)
        int ocorrencia;
        const char* conta;
    };
    // Trace: with nothing typed, the error points at total 33190000000 of folder 37. Once
    // PessoalFundef is typed, that check passes and the warning moves to Material. With the FUNDEF
    // folder complete, it moves to Vencimentos in folder 5. The Ceará cases add institution
    // folders 136 and 104, while two institutions elsewhere change nothing.
    const Caso casos[] = {
        {"nada preenchido",
         520870,
         0,
         {},
         stPendente,
         QStringLiteral("Na subfunção Ensino Fundamental Regular da Administração Direta a conta "
                        "3.31.90.00.00.00 deve ser preenchida."),
         37,
         0,
         "33190000000"},
        {"pessoal sem material",
         520870,
         0,
         {{37, 0, {PessoalFundef}}},
         stAviso,
         QStringLiteral("Na subfunção Ensino Fundamental Regular da Administração Direta a conta "
                        "3.33.90.30.00.00") +
             verifique,
         37,
         0,
         Material},
        {"sem equipamentos",
         520870,
         0,
         {{37, 0, {PessoalFundef, Material, Terceiros}}},
         stAviso,
         QStringLiteral("Na subfunção Ensino Fundamental Regular da Administração Direta a conta "
                        "3.44.00.00.00.00") +
             verifique,
         37,
         0,
         "34400000000"},
        {"FUNDEF completo, recursos próprios vazios",
         520870,
         0,
         {{37, 0, FundefCompleto}},
         stAviso,
         QStringLiteral("Na subfunção Ensino Fundamental Regular da Administração Direta a conta "
                        "3.31.90.11.00.00") +
             verifique,
         5,
         0,
         Vencimentos},
        {"recursos próprios sem serviços de terceiros",
         520870,
         0,
         {{37, 0, FundefCompleto}, {5, 0, {Vencimentos, Material, Equipamentos}}},
         stAviso,
         QStringLiteral("Na subfunção Ensino Fundamental Regular da Administração Direta a conta "
                        "3.33.90.39.00.00") +
             verifique,
         5,
         0,
         Terceiros},
        {"tudo preenchido",
         520870,
         0,
         {{37, 0, FundefCompleto}, {5, 0, ProprioCompleto}},
         stOK,
         {},
         0,
         0,
         nullptr},
        {"instituições vazias fora do Ceará",
         520870,
         2,
         {{37, 0, FundefCompleto}, {5, 0, ProprioCompleto}},
         stOK,
         {},
         0,
         0,
         nullptr},
        // In Ceará the institutions count: a later spreadsheet without personnel turns the
        // warning of an earlier one into the error.
        {"Ceará, instituição sem pessoal",
         230010,
         1,
         {{37, 0, {PessoalFundef}}},
         stPendente,
         QStringLiteral("Na subfunção Ensino Fundamental Regular da instituição Fundação 1 a "
                        "conta 3.31.90.00.00.00 deve ser preenchida."),
         136,
         0,
         "33190000000"},
        {"Ceará, instituição sem material",
         230010,
         1,
         {{37, 0, FundefCompleto}, {5, 0, ProprioCompleto}, {136, 0, {PessoalFundef}}},
         stAviso,
         QStringLiteral("Na subfunção Ensino Fundamental Regular da Instituição Fundação 1 a "
                        "conta 3.33.90.30.00.00") +
             verifique,
         136,
         0,
         Material},
        {"Ceará, recursos próprios da instituição",
         230010,
         1,
         {{37, 0, FundefCompleto}, {5, 0, ProprioCompleto}, {136, 0, FundefCompleto}},
         stAviso,
         QStringLiteral("Na subfunção Ensino Fundamental Regular da Instituição Fundação 1 a "
                        "conta 3.31.90.11.00.00") +
             verifique,
         104,
         0,
         Vencimentos},
    };
    // Pairs each rule with the column its related cell must name.
    const std::pair<int, const char*> regras[] = {
        {509, "DE"},
        {510, "DL"},
        {511, "DP"},
    };
    for (const Caso& caso : casos) {
        // Constructed as (number of institutions, municipality code); the cases with 1 institution
        // are the only ones whose folders 136 and 104 are filled.
        CenarioRegras c(caso.instituicoes, caso.municipio);
        Aplica(c, caso.preenche);
        c.executa(Despesas);
        for (const auto& [numero, classe] : regras) {
            const TCritica& r = c.critica(numero);
            EXPECT_EQ(r.status(), caso.status) << caso.nome << " " << numero;
            // Title and message are compared for rule 509 only, so the wording of 510 and 511 is
            // left unchecked here.
            if (numero == 509) {
                EXPECT_EQ(r.titulo(),
                          QStringLiteral("Preenchimento Obrigatório - Despesa Empenhada 2006"));
                EXPECT_EQ(r.mensagem(), caso.mensagem) << caso.nome;
            }
            if (caso.conta != nullptr) {
                const TDadoRelacionado& dado = r.dadoRelacionado();
                // Compares addresses: the related node must be the very spreadsheet object
                // planilha returns, not merely an equal one.
                EXPECT_EQ(dado.nodo, &c.planilha(caso.pasta, caso.ocorrencia)) << caso.nome;
                EXPECT_EQ(dado.codigoItem, QString::fromLatin1(caso.conta)) << caso.nome;
                EXPECT_EQ(dado.codigoColuna, QString::fromLatin1(classe)) << caso.nome;
            }
        }
    }
}

// Nothing is typed here: what varies is the reference pupil count and the municipality, and the
// test checks which rule numbers the returned list holds, in order.
TEST(Despesas, PreenchimentoObrigatorioNaoSeAplica) {
    // No pupils in the Ensino Fundamental, or a municipality without the FUNDEF deductions: the
    // three rules make no critique at all, and the group holds only 519 to 521.
    struct Caso {
        const char* nome;
        int municipio;
        // Copied into ReferenciaMunicipio::matriculas361 before the run; 0 alone turns rules 509
        // to 511 off for 520870.
        double matriculas;
        bool aplica;
    };
    const Caso casos[] = {
        {"com alunos", 520870, 1, true},
        {"sem alunos", 520870, 0, false},
        {"sem deduções do FUNDEF", 351670, 1000, false},
    };
    for (const Caso& caso : casos) {
        ReferenciaMunicipio ref;
        ref.matriculas361 = caso.matriculas;
        CenarioRegras c(0, caso.municipio);
        // The reference must be set before executa, which is the call that reads it.
        c.referencia(ref);
        const TListaCriticas& lista = c.executa(Despesas);
        std::vector<int> numeros;
        for (const auto& critica : lista) {
            numeros.push_back(critica->numero());
        }
        // 519 to 521 stay in both lists because they belong to the same group; with nothing
        // declared they pass, as the "nada declarado" case of the next test shows.
        const std::vector<int> esperados = caso.aplica
                                               ? std::vector<int>{509, 510, 511, 519, 520, 521}
                                               : std::vector<int>{519, 520, 521};
        EXPECT_EQ(numeros, esperados) << caso.nome;
        // With an empty scenario the three applicable rules are the only errors, matching the
        // "nada preenchido" case above; without them there is none.
        EXPECT_EQ(lista.pendencias(), caso.aplica ? 3 : 0) << caso.nome;
    }
}

// Rules 519 to 521 compare the catch-all row of a personnel group with the group's total, in one
// column each, and warn when the catch-all exceeds 90% of it.
TEST(Despesas, OutrasDespesasComPessoal) {
    const QString fim = QStringLiteral(
        ". A despesa deve ser informada com um maior grau de "
        "desagregação.");
    struct Caso {
        const char* nome;
        int ocorrencia;      // of folder 37 (1: the institution's 136)
        const char* outras;  // the catch-all row and its amount
        const char* valorOutras;
        const char* irma;  // another row of the same group and its amount
        const char* valorIrma;
        // Set when the warning is expected; grupo is then the group name the message quotes, and
        // empty otherwise.
        bool avisa;
        const char* grupo;
    };
    // Worked numbers: 9000,01 + 999,99 = 10000,00, and 9000,01 is above 90% of it, so the rules
    // warn. 9000,00 of 10000,00 is exactly 90% and passes, so the bound is strict. "tudo na conta
    // genérica" is 100%. With nothing declared the total is zero and there is no warning. The
    // ...992 row pairs with ...002 under "Outros Profissionais de Educação".
    const Caso casos[] = {
        {"acima de 90%", 0, "331900000991", "9000,01", "331901100001", "999,99", true,
         "Pessoal e Encargos Sociais"},
        {"exatamente 90%", 0, "331900000991", "9000,00", "331901100001", "1000,00", false, ""},
        {"tudo na conta genérica", 0, "331900000991", "10,00", "331901100001", "", true,
         "Pessoal e Encargos Sociais"},
        {"outros profissionais", 0, "331900000992", "95,00", "331901100002", "5,00", true,
         "Outros Profissionais de Educação"},
        {"na instituição", 1, "331900000991", "95,00", "331901100001", "5,00", true,
         "Pessoal e Encargos Sociais"},
        {"nada declarado", 0, "331900000991", "", "331901100001", "", false, ""},
    };
    // One entry per rule: its column, its title and the word the message uses for that column.
    const struct {
        int numero;
        const char* classe;
        const char* titulo;
        const char* palavra;
    } regras[] = {
        {519, "DE", "Outras Despesas com Pessoal e Encargos - Despesa Empenhada", "empenhada"},
        {520, "DL", "Outras Despesas com Pessoal e Encargos - Despesa Liquidada", "liquidada"},
        {521, "DP", "Outras Despesas com Pessoal e Encargos - Despesa Paga", "paga"},
    };
    for (const Caso& caso : casos) {
        // One institution, so folder 136 exists for the case with ocorrencia 1.
        CenarioRegras c(1);
        TPasta& pasta = c.planilha(caso.ocorrencia == 0 ? 37 : 136);
        for (const auto& regra : regras) {
            // The same two amounts go into all three columns, so all three rules must reach the
            // same verdict; an empty text is typed as such for the blank cases.
            c.digita(pasta, caso.outras, regra.classe, QString::fromLatin1(caso.valorOutras));
            c.digita(pasta, caso.irma, regra.classe, QString::fromLatin1(caso.valorIrma));
        }
        c.executa(Despesas);
        for (const auto& regra : regras) {
            const TCritica& r = c.critica(regra.numero);
            // The title is checked before the branch, so it holds for passing rules too.
            EXPECT_EQ(r.titulo(), QString::fromUtf8(regra.titulo));
            if (!caso.avisa) {
                EXPECT_EQ(r.status(), stOK) << caso.nome << " " << regra.numero;
                continue;
            }
            EXPECT_EQ(r.status(), stAviso) << caso.nome << " " << regra.numero;
            // The message always quotes item 3.31.90.00.00.99 and total 3.31.90.00.00.00, even for
            // the ...992 row; only the word for the column and the group name change.
            EXPECT_EQ(r.mensagem(),
                      QStringLiteral("A Despesa ") + QString::fromLatin1(regra.palavra) +
                          QStringLiteral(" informada no item 3.31.90.00.00.99 representa mais de "
                                         "90% da despesa do item 3.31.90.00.00.00 - ") +
                          QString::fromUtf8(caso.grupo) + fim)
                << caso.nome;
            const TDadoRelacionado& dado = r.dadoRelacionado();
            EXPECT_EQ(dado.nodo, &pasta) << caso.nome;
            EXPECT_EQ(dado.codigoItem, QString::fromLatin1(caso.outras)) << caso.nome;
            EXPECT_EQ(dado.codigoColuna, QString::fromLatin1(regra.classe)) << caso.nome;
        }
    }
}
