// The 2006 metadata set as the build packs it: every account, folder attribute, column class
// and accumulator that the calculated values, the validation rules and the reports read must be
// there with the role they read it for, the item and folder trees must be well formed, and the
// reference data must cover every municipality.

#include "model/DadosMunicipio.h"
#include "model/Metadados.h"
#include "model/ProgramasRepasse.h"
#include "model/Tabela.h"
#include "transmission/Pacote.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

using namespace tavro;

namespace {

// Every selection of the per-folder tables filters on this year and period. The parameter test
// expects period 6 of this year to be the one described as "Anual".
const int Ano = 2006;
const int Periodo = 6;

// One spreadsheet row, in the order the folder's selection returns it. The tree checks rely on
// that order being a preorder: a row's children follow it directly, one level deeper.
struct Item {
    int cod = 0;
    int pai = 0;  // 0 for a top-level row
    // `pai` is read even when COD_ITEM_PAI is null, so this flag, not `pai`, is what the tree test
    // checks on top-level rows.
    bool paiNulo = false;
    int nivel = 0;
    int ordem = 0;
    QString exib;
    QString nome;
    // Takes the first 11 characters of the display code. An 11-character code comes back whole. A
    // 12-character one loses its last character, so "331000000001" and "331000000002" both give
    // "33100000000".
    QString conta() const { return exib.left(11); }
};

// One term of an accumulator formula: the item it reads, and whether IDN_OPER marked it "-" so
// that its value is subtracted.
struct Termo {
    bool subtrai = false;
    int item = 0;
};

// A node of the declaration tree. Fixed nodes made by Fixo carry only a level and a name. Loaded
// folders come from cdsPasta, with their rows, column classes, accumulators and blocked cells
// filled in by CarregaPlanilha.
struct Pasta {
    bool fixo = false;  // one of the program's own nodes, not a folder of ME_Pasta
    int cod = 0;
    QString exib, subf, nome, dr, di, tipo, classe;
    // Stays -1 when COD_GRUP is null, so a group test such as `grupo == 3` fails for such folders.
    int grupo = -1;
    int nivel = 0;
    bool mostraCodigo = false;
    // Set only by MontaArvore after the whole tree is in place: true when the next node in the
    // vector is deeper.
    bool filhas = false;
    int mae = -1;  // position of the parent node
    std::vector<Item> itens;
    std::map<int, QString> colunas;  // COD_COLU -> IDN_CLAS
    std::vector<int> acumuladores;
    std::vector<std::pair<int, int>> bloqueadas;  // COD_ITEM, COD_COLU

    // A loaded folder with no subfolders. A fixed node is never a leaf here, whatever its
    // position.
    bool folha() const { return !fixo && !filhas; }
    bool planilhaE() const { return !fixo && tipo == QLatin1String("E") && !filhas; }
    // An expense spreadsheet of group 3; most MDE selections in the tests start from this.
    bool despesaMDE() const { return planilhaE() && dr == QLatin1String("D") && grupo == 3; }
    bool temAcumulador(int a) const {
        return std::find(acumuladores.begin(), acumuladores.end(), a) != acumuladores.end();
    }
    // Searches the class values, not the column codes, so it answers whether any column of the
    // folder has class `c`.
    bool temClasse(const QString& c) const {
        return std::any_of(colunas.begin(), colunas.end(),
                           [&](const auto& p) { return p.second == c; });
    }
    // The program's find by code: an 11-character code compares account numbers, a 12-character
    // one full account codes.
    int linhaPorCodigo(const QString& codigo) const {
        // Linear scan that returns the first match or -1. For example, "33100000000" matches any
        // row whose first 11 characters are those, including a 12-character "331000000001".
        // "331000000001" matches only that exact full code.
        for (size_t i = 0; i < itens.size(); ++i) {
            if (codigo.size() == 12 ? itens[i].exib == codigo : itens[i].conta() == codigo) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    int linhaPorItem(int cod) const {
        // First row with this item code, or -1. Several callers index `itens` with the result
        // directly, so they rely on the parent item being a row of the same folder.
        for (size_t i = 0; i < itens.size(); ++i) {
            if (itens[i].cod == cod) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool linhaTemFilhas(size_t i) const {
        // Relies on preorder: a row has children only when the very next row is deeper. The last
        // row never has any.
        return i + 1 < itens.size() && itens[i + 1].nivel > itens[i].nivel;
    }
};

// The packed packages, unpacked once, and the declaration tree they give a municipality with one
// indirect-administration institution.
class Metadados2006 : public ::testing::Test {
protected:
    // Runs once for the whole suite. It unpacks every .cml package found in the metadata folder,
    // in name order, into one temporary directory. It then binds both data modules to that
    // directory and builds the tree that every test reads.
    static void SetUpTestSuite() {
        pasta_ = std::make_unique<QTemporaryDir>();
        // The trailing slash is kept in the same form that the scan test passes to `vincula`.
        const QString destino = pasta_->path() + QStringLiteral("/");
        const QDir origem(QStringLiteral(TAVRO_PASTA_METADADOS));
        for (const QString& cml :
             origem.entryList({QStringLiteral("*.cml")}, QDir::Files, QDir::Name)) {
            DesempacotaArquivos(origem.filePath(cml), destino);
        }
        // The modules are created and bound only after every package has been unpacked into
        // `destino`.
        classes_ = std::make_unique<TdtmClassesCDS>();
        geral_ = std::make_unique<TdtmGeral>();
        classes_->vincula(destino);
        geral_->vincula(destino);
        MontaArvore();
    }
    // Clears the tree, whose pointers the tests hold, then drops the modules bound to the
    // temporary directory before the directory itself is removed.
    static void TearDownTestSuite() {
        arvore_.clear();
        classes_.reset();
        geral_.reset();
        pasta_.reset();
    }

    // Opens the table and returns it, so a selection can chain on it. Tests call this again on
    // tables other tests already opened.
    static Tabela& Aberta(Tabela& t) {
        t.abre();
        return t;
    }

    // A fixed node has cod 0 and empty tipo, dr and exib. Filters that test those fields therefore
    // pass over it, and `Pastas` skips it outright.
    static void Fixo(int nivel, const QString& nome) {
        Pasta p;
        p.fixo = true;
        p.nivel = nivel;
        p.nome = nome;
        arvore_.push_back(p);
    }

    // Appends the folders of one administration letter for the year and period, in selection
    // order, each with its spreadsheet loaded. Their levels come from NUM_NIVE, so where they nest
    // depends on the fixed nodes placed before them.
    static void CarregaPastas(const QString& letra) {
        Tabela& t = Aberta(classes_->cdsPasta);
        for (int l : t.seleciona({QStringLiteral("Idn_Dire_Indi"), QStringLiteral("Num_Ano"),
                                  QStringLiteral("Num_Peri")},
                                 {letra, Ano, Periodo})) {
            Pasta p;
            p.cod = static_cast<int>(t.inteiro(l, u"COD_PAST"));
            p.exib = t.texto(l, u"COD_EXIB");
            p.subf = t.texto(l, u"COD_SUBF");
            p.nome = t.texto(l, u"NOM_PAST");
            p.dr = t.texto(l, u"IDN_DESP_RECE");
            p.di = t.texto(l, u"IDN_DIRE_INDI");
            p.tipo = t.texto(l, u"IDN_TIPO_PAST");
            p.classe = t.texto(l, u"IDN_CLAS");
            // A null group becomes -1 instead of whatever `inteiro` gives for a null cell.
            p.grupo = t.nulo(l, u"COD_GRUP") ? -1 : static_cast<int>(t.inteiro(l, u"COD_GRUP"));
            p.nivel = static_cast<int>(t.inteiro(l, u"NUM_NIVE"));
            // The code counts as shown only when the flag is exactly "S".
            p.mostraCodigo = t.texto(l, u"IDN_EXIB_CODI") == QLatin1String("S");
            CarregaPlanilha(p);
            arvore_.push_back(p);
        }
    }

    // Row indices of a per-folder table for this year, period and folder code. It opens the table
    // on every call.
    static std::vector<int> Selecao(Tabela& t, int codPasta) {
        return Aberta(t).seleciona(
            {QStringLiteral("Num_Ano"), QStringLiteral("Num_Peri"), QStringLiteral("Cod_Past")},
            {Ano, Periodo, codPasta});
    }

    // Loads the four per-folder tables. Columns are keyed by code, so a repeated column code would
    // keep the last class read for it.
    static void CarregaPlanilha(Pasta& p) {
        Tabela& ti = classes_->cdsPastaItem;
        for (int l : Selecao(ti, p.cod)) {
            Item it;
            it.cod = static_cast<int>(ti.inteiro(l, u"COD_ITEM"));
            it.paiNulo = ti.nulo(l, u"COD_ITEM_PAI");
            // Read whether or not the column is null; `paiNulo` above is what tells a top-level
            // row.
            it.pai = static_cast<int>(ti.inteiro(l, u"COD_ITEM_PAI"));
            it.nivel = static_cast<int>(ti.inteiro(l, u"NUM_NIVE"));
            it.ordem = static_cast<int>(ti.inteiro(l, u"NUM_ORDE"));
            it.exib = ti.texto(l, u"COD_EXIB");
            it.nome = ti.texto(l, u"NOM_ITEM");
            p.itens.push_back(it);
        }
        Tabela& tc = classes_->cdsPastaColuna;
        for (int l : Selecao(tc, p.cod)) {
            p.colunas[static_cast<int>(tc.inteiro(l, u"COD_COLU"))] = tc.texto(l, u"IDN_CLAS");
        }
        Tabela& ta = classes_->cdsPastaAcum;
        for (int l : Selecao(ta, p.cod)) {
            p.acumuladores.push_back(static_cast<int>(ta.inteiro(l, u"COD_ACUM")));
        }
        Tabela& tb = classes_->cdsPastaCelInib;
        for (int l : Selecao(tb, p.cod)) {
            p.bloqueadas.emplace_back(static_cast<int>(tb.inteiro(l, u"COD_ITEM")),
                                      static_cast<int>(tb.inteiro(l, u"COD_COLU")));
        }
    }

    // Builds the tree in one fixed order. "Dados Gerais" sits at level 0, then the direct
    // administration heading with the "D" folders, the indirect heading with one institution at
    // level 2 and the "I" folders, then two level-1 headings followed by the "A" folders. A second
    // pass links every node.
    static void MontaArvore() {
        Fixo(0, QStringLiteral("Dados Gerais"));
        Fixo(1, QStringLiteral("Administração Direta"));
        CarregaPastas(QStringLiteral("D"));
        Fixo(1, QStringLiteral("Administração Indireta"));
        // The position of the indirect heading. `Direta` and `ReceitaDireta` treat every node
        // before it as direct administration, including the first two fixed nodes.
        posicaoIndireta_ = static_cast<int>(arvore_.size()) - 1;
        Fixo(2, QStringLiteral("Fundação Municipal de Educação"));
        CarregaPastas(QStringLiteral("I"));
        Fixo(1,
             QStringLiteral("Demonstrativo da Função Educação (Administração Direta e Indireta)"));
        Fixo(1, QStringLiteral("Justificativa para o Cumprimento dos Limites Constitucionais"));
        CarregaPastas(QStringLiteral("A"));
        // `filhas` compares each node with the next one. `mae` is found by scanning backwards for
        // the nearest node one level up. A level-3 folder under the institution (level 2) gets the
        // institution's position this way, while the level-0 node keeps -1.
        for (size_t i = 0; i < arvore_.size(); ++i) {
            arvore_[i].filhas = i + 1 < arvore_.size() && arvore_[i + 1].nivel > arvore_[i].nivel;
            for (int j = static_cast<int>(i) - 1; j >= 0; --j) {
                if (arvore_[j].nivel == arvore_[i].nivel - 1) {
                    arvore_[i].mae = j;
                    break;
                }
            }
        }
    }

    // Returns pointers into `arvore_`, in tree order, for the loaded folders the filter accepts.
    // They stay valid because the vector is not changed between setup and teardown.
    static std::vector<const Pasta*> Pastas(const std::function<bool(const Pasta&)>& filtro) {
        std::vector<const Pasta*> r;
        for (const Pasta& p : arvore_) {
            if (!p.fixo && filtro(p)) {
                r.push_back(&p);
            }
        }
        return r;
    }

    // Pointer arithmetic on the vector's storage. `p` must be an element of `arvore_`, and the
    // result compares its index with the indirect heading's index.
    static bool Direta(const Pasta& p) { return &p - arvore_.data() < posicaoIndireta_; }

    // The folder the revenue values of the direct administration come from.
    static const Pasta* ReceitaDireta() {
        // Searches only the nodes before the indirect heading, and returns the first revenue
        // folder with administration "D" and tipo "E", or null.
        for (int i = 0; i < posicaoIndireta_; ++i) {
            const Pasta& p = arvore_[i];
            if (!p.fixo && p.dr == QLatin1String("R") && p.di == QLatin1String("D") &&
                p.tipo == QLatin1String("E")) {
                return &p;
            }
        }
        return nullptr;
    }

    // First consolidated folder ("C") whose dr matches. The tree test requires exactly two such
    // folders, one per kind, so the first match is the only one.
    static const Pasta* Consolidada(const char* dr) {
        for (const Pasta& p : arvore_) {
            if (!p.fixo && p.tipo == QLatin1String("C") && p.dr == QLatin1String(dr)) {
                return &p;
            }
        }
        return nullptr;
    }

    // A folder's code as the calculated values read it: its own when shown, else its parent's.
    static QString CodigoPasta(const Pasta& p) {
        // For example, a folder with its code hidden under a parent whose code is "361" yields
        // "361". A parent that is a fixed node yields an empty string, because fixed nodes have no
        // code.
        if (p.mostraCodigo && !p.exib.isEmpty()) {
            return p.exib;
        }
        return p.mae >= 0 ? arvore_[p.mae].exib : QString();
    }

    // Shared by every test of the suite; filled once in SetUpTestSuite and released in
    // TearDownTestSuite.
    static std::unique_ptr<QTemporaryDir> pasta_;
    static std::unique_ptr<TdtmClassesCDS> classes_;
    static std::unique_ptr<TdtmGeral> geral_;
    static std::vector<Pasta> arvore_;
    static int posicaoIndireta_;
};

std::unique_ptr<QTemporaryDir> Metadados2006::pasta_;
std::unique_ptr<TdtmClassesCDS> Metadados2006::classes_;
std::unique_ptr<TdtmGeral> Metadados2006::geral_;
std::vector<Pasta> Metadados2006::arvore_;
int Metadados2006::posicaoIndireta_ = 0;

// Splits on single spaces and drops empty pieces. Adjacent string literals passed here must end
// with a space, or the last code of one piece and the first of the next would fuse into one code.
QStringList Codigos(const char* lista) {
    return QString::fromLatin1(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// ---------------------------------------------------------------------------------------------

TEST_F(Metadados2006, ParametroPeriodoEEstados) {
    // Exactly one parameter row, holding the same year and period that every selection here
    // filters on.
    Tabela& par = Aberta(geral_->cdsParametro);
    ASSERT_EQ(par.dados().linhas(), 1);
    EXPECT_EQ(par.inteiro(0, u"NUM_ANO_ATUA"), Ano);
    EXPECT_EQ(par.inteiro(0, u"NUM_PERI_ATUA"), Periodo);

    Tabela& per = Aberta(geral_->cdsPeriodo);
    // Only the first row's year is checked; the lookups below locate the rows by year and period.
    EXPECT_EQ(per.inteiro(0, u"NUM_ANO"), Ano);
    // `localiza` gives a row index, and the ASSERT_GE checks treat a negative result as not found.
    const int anual =
        per.localiza({QStringLiteral("Num_Ano"), QStringLiteral("Num_Peri")}, {Ano, Periodo});
    ASSERT_GE(anual, 0);
    EXPECT_EQ(per.texto(anual, u"DES_PERI"), QStringLiteral("Anual"));
    EXPECT_EQ(per.texto(anual, u"TIP_PERI"), QStringLiteral("A"));
    EXPECT_EQ(per.texto(anual, u"IDN_ULTI_PERI_ANO"), QStringLiteral("S"));
    // Period 1 of the same year must be a semester and must not be marked as the last period of
    // the year.
    const int semestre =
        per.localiza({QStringLiteral("Num_Ano"), QStringLiteral("Num_Peri")}, {Ano, 1});
    ASSERT_GE(semestre, 0);
    EXPECT_EQ(per.texto(semestre, u"DES_PERI"), QStringLiteral("1º Semestre"));
    EXPECT_EQ(per.texto(semestre, u"TIP_PERI"), QStringLiteral("S"));
    EXPECT_NE(per.texto(semestre, u"IDN_ULTI_PERI_ANO"), QStringLiteral("S"));

    // 27 rows whose codes are all distinct. A repeated code would leave the set smaller than the
    // row count.
    Tabela& uf = Aberta(geral_->cdsUF);
    EXPECT_EQ(uf.dados().linhas(), 27);
    QSet<qint64> codigos;
    for (int l : uf.linhas()) {
        codigos.insert(uf.inteiro(l, u"COD_UF"));
    }
    EXPECT_EQ(codigos.size(), 27);
    for (const auto& [sigla, cod] : std::vector<std::pair<const char*, int>>{
             {"SP", 35}, {"RS", 43}, {"RJ", 33}, {"CE", 23}, {"DF", 53}, {"RO", 11}}) {
        const int l = uf.localiza({QStringLiteral("SIG_UF")}, {QString::fromLatin1(sigla)});
        ASSERT_GE(l, 0) << sigla;
        EXPECT_EQ(uf.inteiro(l, u"COD_UF"), cod) << sigla;
    }
}

// Municipalities per state of the IBGE list the tables were generated from.
TEST_F(Metadados2006, TodosOsMunicipiosDaListaComDadosDeReferencia) {
    // Expected municipality count per state abbreviation. The counts add up to the 5570 checked
    // after the loop.
    const std::map<QString, int> porEstado{
        {"RO", 52},  {"AC", 22},  {"AM", 62},  {"RR", 15},  {"PA", 144}, {"AP", 16},  {"TO", 139},
        {"MA", 217}, {"PI", 224}, {"CE", 184}, {"RN", 167}, {"PB", 223}, {"PE", 185}, {"AL", 102},
        {"SE", 75},  {"BA", 417}, {"MG", 853}, {"ES", 78},  {"RJ", 92},  {"SP", 645}, {"PR", 399},
        {"SC", 295}, {"RS", 497}, {"MS", 79},  {"MT", 141}, {"GO", 246}, {"DF", 1}};
    Tabela& uf = Aberta(geral_->cdsUF);
    Tabela& dados = Aberta(geral_->cdsDadosMuni);
    Tabela& matric = Aberta(geral_->cdsMatricNivel);
    Tabela& repasses = Aberta(geral_->cdsRepasseBrix);
    // The key used for the reference data and enrolment lookups: state code, then municipality
    // code.
    const QStringList chave{QStringLiteral("Cod_UF"), QStringLiteral("Cod_Muni")};
    int total = 0;
    for (int l : uf.linhas()) {
        const QString sigla = uf.texto(l, u"SIG_UF");
        const qint64 codUF = uf.inteiro(l, u"COD_UF");
        // The municipality table of one state, looked up by its abbreviation.
        Tabela& m = Aberta(geral_->municipios(sigla));
        ASSERT_TRUE(porEstado.count(sigla)) << sigla.toStdString();
        EXPECT_EQ(m.dados().linhas(), porEstado.at(sigla)) << sigla.toStdString();
        for (int k : m.linhas()) {
            const qint64 cod = m.inteiro(k, u"COD_MUNI");
            EXPECT_EQ(m.inteiro(k, u"COD_UF"), codUF);
            // Integer division keeps the state prefix of the municipality code, e.g. 355030 /
            // 10000 = 35.
            EXPECT_EQ(cod / 10000, codUF) << cod;
            EXPECT_FALSE(m.texto(k, u"NOM_MUNI").isEmpty());
            const int d = dados.localiza(chave, {codUF, cod});
            ASSERT_GE(d, 0) << cod;
            EXPECT_GT(dados.decimal(d, u"NUM_POPU"), 0) << cod;
            EXPECT_GT(dados.decimal(d, u"NUM_FPM"), 0) << cod;
            EXPECT_GT(dados.decimal(d, u"NUM_ICMS"), 0) << cod;
            EXPECT_GE(matric.localiza(chave, {codUF, cod}), 0) << cod;
            // Every municipality receives the Salário-Educação quota; the rule on it is an error.
            EXPECT_GE(repasses.localiza(
                          chave + QStringList{QStringLiteral("Nom_Prog")},
                          {codUF, cod,
                           QString::fromUtf8(
                               NomeProgramaRepasse(ProgramaRepasse::SalarioEducacao).data())},
                          true),
                      0)
                << cod;
        }
        // After all states, the reference data and enrolment tables must have one row per
        // municipality, no more.
        total += m.dados().linhas();
    }
    EXPECT_EQ(total, 5570);
    EXPECT_EQ(dados.dados().linhas(), total);
    EXPECT_EQ(matric.dados().linhas(), total);

    // The transfers are named exactly as the program names its seven programs, and each
    // program is paid to some municipality.
    std::map<QString, int> programas;
    // Each program name starts at zero. A transfer whose name is not among them stops the test at
    // the ASSERT, and a program left at zero fails the last check.
    for (std::string_view n : NomesProgramasRepasse) {
        programas[QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()))] = 0;
    }
    for (int l : repasses.linhas()) {
        const QString nome = repasses.texto(l, u"NOM_PROG");
        ASSERT_TRUE(programas.count(nome)) << nome.toStdString();
        ++programas[nome];
        EXPECT_GT(repasses.decimal(l, u"VAL_PAGO"), 0);
    }
    for (const auto& [nome, n] : programas) {
        EXPECT_GT(n, 0) << nome.toStdString();
    }
}

TEST_F(Metadados2006, ValoresDeReferenciaCrescemComAPopulacaoESaoCoerentes) {
    // Plausibility checks over all municipalities, comparing small and large ones by average.
    Tabela& dados = Aberta(geral_->cdsDadosMuni);
    Tabela& matric = Aberta(geral_->cdsMatricNivel);
    const QStringList chave{QStringLiteral("Cod_UF"), QStringLiteral("Cod_Muni")};
    double fpmPequenos = 0, fpmGrandes = 0, icmsPequenos = 0, icmsGrandes = 0;
    int pequenos = 0, grandes = 0, comComplementacao = 0, semEnsinoFundamental = 0;
    for (int l : dados.linhas()) {
        const double pop = dados.decimal(l, u"NUM_POPU");
        const int m = matric.localiza(
            chave, {qint64(dados.inteiro(l, u"COD_UF")), qint64(dados.inteiro(l, u"COD_MUNI"))});
        ASSERT_GE(m, 0);
        const double alunos = matric.decimal(m, u"NUM_MATR_361");
        // The FUNDEF transfer follows the primary enrolments.
        if (alunos == 0) {
            ++semEnsinoFundamental;
            EXPECT_EQ(dados.decimal(l, u"NUM_FUNDEF"), 0);
        } else {
            const double porAluno = dados.decimal(l, u"NUM_FUNDEF") / alunos;
            EXPECT_GT(porAluno, 400);
            EXPECT_LT(porAluno, 1700);
            EXPECT_LT(alunos, pop * 0.3);
        }
        if (dados.decimal(l, u"NUM_CP_FUNDEF") > 0) {
            ++comComplementacao;
        }
        // Only municipalities under 10,000 or over 100,000 inhabitants enter the comparison; the
        // rest are not summed.
        if (pop < 10000) {
            ++pequenos;
            fpmPequenos += dados.decimal(l, u"NUM_FPM");
            icmsPequenos += dados.decimal(l, u"NUM_ICMS");
        } else if (pop > 100000) {
            ++grandes;
            fpmGrandes += dados.decimal(l, u"NUM_FPM");
            icmsGrandes += dados.decimal(l, u"NUM_ICMS");
        }
    }
    // These counts guard the averages below against division by zero.
    ASSERT_GT(pequenos, 100);
    ASSERT_GT(grandes, 20);
    // Compares averages: a large municipality's mean FPM must exceed three times a small one's,
    // and its mean ICMS ten times.
    EXPECT_GT(fpmGrandes / grandes, 3 * fpmPequenos / pequenos);
    EXPECT_GT(icmsGrandes / grandes, 10 * icmsPequenos / pequenos);
    EXPECT_GT(comComplementacao, 100);
    // More than 100 municipalities, but fewer than half of all rows, have a FUNDEF complement.
    EXPECT_LT(comComplementacao, dados.dados().linhas() / 2);
    EXPECT_LT(semEnsinoFundamental, 50);
}

TEST_F(Metadados2006, ArvoreDePastas) {
    QSet<int> codigos;
    int anterior = 0;
    for (const Pasta& p : arvore_) {
        if (!p.fixo) {
            // Folder codes are unique across all three administrations.
            EXPECT_FALSE(codigos.contains(p.cod)) << p.cod;
            codigos.insert(p.cod);
            // The lowest level allowed depends on administration: "D" folders sit under the
            // level-1 heading, so they start at 2; "I" folders sit under the level-2 institution,
            // so they start at 3; the rest start at 1.
            const int base = p.di == QLatin1String("D") ? 2 : p.di == QLatin1String("I") ? 3 : 1;
            EXPECT_GE(p.nivel, base) << p.cod;
            EXPECT_LE(p.nivel, 9) << p.cod;
            EXPECT_TRUE(p.dr == QLatin1String("R") || p.dr == QLatin1String("D")) << p.cod;
            const bool planilha = p.tipo == QLatin1String("E") || p.tipo == QLatin1String("C") ||
                                  p.tipo == QLatin1String("N");
            // Spreadsheet leaves must have rows and columns.
            if (planilha && !p.filhas) {
                EXPECT_FALSE(p.itens.empty()) << p.cod;
                EXPECT_FALSE(p.colunas.empty()) << p.cod;
            } else {
                // Headings, supplementary folders and folders with subfolders hold no rows.
                EXPECT_TRUE(p.itens.empty()) << p.cod;
            }
            if (p.mostraCodigo) {
                EXPECT_FALSE(p.exib.isEmpty()) << p.cod;
            }
        }
        // No node may be more than one level deeper than the node before it, fixed nodes included.
        // Without this, `filhas` and `mae` would link nodes across gaps.
        EXPECT_LE(p.nivel, anterior + 1) << p.nome.toStdString();
        anterior = p.nivel;
    }
    // The consolidated folders: one revenue and one expense, at the end of the tree.
    const auto consolidadas = Pastas([](const Pasta& p) { return p.tipo == QLatin1String("C"); });
    // Exactly two consolidated folders, both under administration "A" at level 1, one of them for
    // revenue and one for expense.
    ASSERT_EQ(consolidadas.size(), 2u);
    EXPECT_NE(Consolidada("R"), nullptr);
    EXPECT_NE(Consolidada("D"), nullptr);
    for (const Pasta* p : consolidadas) {
        EXPECT_EQ(p->di, QStringLiteral("A"));
        EXPECT_EQ(p->nivel, 1);
    }
    EXPECT_EQ(arvore_.back().tipo, QStringLiteral("C"));
    // The revenue import writes into the first revenue folder of the direct administration.
    const auto receitasDiretas =
        Pastas([](const Pasta& p) { return Direta(p) && p.dr == QLatin1String("R"); });
    ASSERT_FALSE(receitasDiretas.empty());
    EXPECT_EQ(receitasDiretas.front(), ReceitaDireta());
    // The direct revenue folder is also checked to be in group 3.
    EXPECT_EQ(ReceitaDireta()->grupo, 3);
}

TEST_F(Metadados2006, ArvoresDeItensBemFormadasEComOCodigoDoCatalogo) {
    // The item catalogue must map code to display code one to one: neither a code nor a display
    // code may repeat.
    Tabela& cat = Aberta(geral_->cdsItem);
    std::map<int, std::pair<QString, QString>> catalogo;
    std::map<QString, int> porConta;
    for (int l : cat.linhas()) {
        const int cod = static_cast<int>(cat.inteiro(l, u"COD_ITEM"));
        const QString exib = cat.texto(l, u"COD_EXIB");
        EXPECT_FALSE(catalogo.count(cod)) << cod;
        EXPECT_FALSE(porConta.count(exib)) << exib.toStdString();
        catalogo[cod] = {exib, cat.texto(l, u"NOM_ITEM")};
        porConta[exib] = cod;
    }
    int pastas = 0;
    for (const Pasta& p : arvore_) {
        if (p.itens.empty()) {
            continue;
        }
        ++pastas;
        SCOPED_TRACE(p.cod);
        QSet<int> vistos;
        // `pais[k]` holds the code of the open ancestor at level k. For row levels 0, 1, 2, 1, the
        // last row resizes the stack to one entry, so its parent must be the level-0 row.
        std::vector<int> pais;  // item codes of the open ancestors, one per level
        int ordem = 0;
        for (const Item& it : p.itens) {
            EXPECT_FALSE(vistos.contains(it.cod)) << it.cod;
            vistos.insert(it.cod);
            // Order numbers must rise strictly within a folder.
            EXPECT_GT(it.ordem, ordem);
            ordem = it.ordem;
            // A row may be at most one level deeper than the last one; otherwise there would be no
            // ancestor for `back()` to give.
            ASSERT_LE(it.nivel, static_cast<int>(pais.size())) << it.exib.toStdString();
            pais.resize(it.nivel);
            if (it.nivel == 0) {
                EXPECT_TRUE(it.paiNulo) << it.exib.toStdString();
            } else {
                EXPECT_EQ(it.pai, pais.back()) << it.exib.toStdString();
            }
            pais.push_back(it.cod);
            ASSERT_TRUE(catalogo.count(it.cod)) << it.cod;
            EXPECT_EQ(catalogo[it.cod].first, it.exib);
            EXPECT_EQ(catalogo[it.cod].second, it.nome);
            // Display codes are 11 or 12 characters long, the two forms `linhaPorCodigo` tells
            // apart.
            EXPECT_TRUE(it.exib.size() == 11 || it.exib.size() == 12) << it.exib.toStdString();
            if (p.tipo != QLatin1String("N")) {
                // A parent's account never repeats below it, so no amount is counted twice.
                EXPECT_TRUE(it.nivel == 0 || p.itens[p.linhaPorItem(it.pai)].conta() != it.conta())
                    << it.exib.toStdString();
            }
        }
        // Every blocked cell must name a row and a column that the folder actually has.
        for (const auto& [item, coluna] : p.bloqueadas) {
            EXPECT_GE(p.linhaPorItem(item), 0) << item;
            EXPECT_TRUE(p.colunas.count(coluna)) << coluna;
        }
    }
    // More than 60 folders must hold rows.
    EXPECT_GT(pastas, 60);
}

// Accumulators are recomputed from their terms; a term whose item a folder lacks adds nothing.
// With every leaf worth 1 and parents the sum of their children, each folder's accumulators
// must come out as the rows they are meant to total.
TEST_F(Metadados2006, AcumuladoresSomamAsLinhasQueDevem) {
    // Formula terms grouped by accumulator code, in table order.
    Tabela& formula = Aberta(classes_->cdsPastaAcumForm);
    std::map<int, std::vector<Termo>> termos;
    for (int l : formula.linhas()) {
        termos[static_cast<int>(formula.inteiro(l, u"COD_ACUM"))].push_back(
            {formula.texto(l, u"IDN_OPER") == QLatin1String("-"),
             static_cast<int>(formula.inteiro(l, u"COD_ITEM"))});
    }
    std::map<int, QSet<int>> itensDasPastas;  // per accumulator: items of the folders carrying it
    for (const Pasta& p : arvore_) {
        if (p.acumuladores.empty()) {
            continue;
        }
        SCOPED_TRACE(p.cod);
        // A folder lists each accumulator at most once; a repeat makes the set smaller than the
        // vector.
        EXPECT_EQ(QSet<int>(p.acumuladores.begin(), p.acumuladores.end()).size(),
                  static_cast<qsizetype>(p.acumuladores.size()));
        // Leaves worth 1, parents the sum of their children.
        std::vector<double> valor(p.itens.size(), 0.0);
        // Goes backwards so children, which follow their parent, are finished before the parent
        // adds itself upward. For rows A(0), B(1), C(1): C is 1 and adds to A, B is 1 and adds to
        // A, and A ends at 2.
        for (size_t i = p.itens.size(); i-- > 0;) {
            if (!p.linhaTemFilhas(i)) {
                valor[i] = 1;
            }
            if (p.itens[i].nivel > 0) {
                valor[static_cast<size_t>(p.linhaPorItem(p.itens[i].pai))] += valor[i];
            }
        }
        // Counts leaves that pass `tambem` and have, on their way up to a top-level row, a row
        // whose full display code is in `contas`. Each leaf counts once, even when several of its
        // ancestors are named.
        const auto folhasSob = [&](const QStringList& contas,
                                   const std::function<bool(const Item&)>& tambem) {
            double n = 0;
            for (size_t i = 0; i < p.itens.size(); ++i) {
                if (p.linhaTemFilhas(i) || !tambem(p.itens[i])) {
                    continue;
                }
                // Walk up to a top-level row and see whether one of the named rows is on the way.
                for (int k = static_cast<int>(i); k >= 0;
                     k = p.itens[k].nivel == 0 ? -1 : p.linhaPorItem(p.itens[k].pai)) {
                    if (contas.contains(p.itens[k].exib)) {
                        ++n;
                        break;
                    }
                }
            }
            return n;
        };
        // Rows whose account is one of these two codes are left out of the counts for accumulators
        // 4, 7 and 8.
        const auto inativo = [](const Item& it) {
            return it.conta() == QLatin1String("33190010000") ||
                   it.conta() == QLatin1String("33190030000");
        };
        const auto qualquer = [](const Item&) { return true; };
        // A term whose item is missing from this folder is skipped. The total is therefore the
        // signed sum over the items the folder has.
        for (int a : p.acumuladores) {
            ASSERT_TRUE(termos.count(a)) << a;
            double total = 0;
            int presentes = 0;
            for (const Termo& t : termos[a]) {
                const int linha = p.linhaPorItem(t.item);
                if (linha >= 0) {
                    ++presentes;
                    total += t.subtrai ? -valor[linha] : valor[linha];
                }
            }
            for (const Item& it : p.itens) {
                itensDasPastas[a].insert(it.cod);
            }
            // Every accumulator must reach at least one row of each folder that carries it.
            EXPECT_GT(presentes, 0) << a;
            const QStringList despesa{QStringLiteral("33000000000"), QStringLiteral("34000000000")};
            // The count each accumulator must equal. For example, with 10 expense leaves, 2 of
            // them among the two excluded accounts and 3 other leaves under "331000000001",
            // accumulator 4 gives 8, 7 gives 3 and 8 gives 5. Codes not listed only need a
            // positive total.
            switch (a) {
                case 3:
                    EXPECT_EQ(total, folhasSob(despesa, qualquer));
                    break;
                case 4:
                    EXPECT_EQ(total,
                              folhasSob(despesa, [&](const Item& it) { return !inativo(it); }));
                    break;
                case 5:
                    EXPECT_EQ(total, folhasSob({QStringLiteral("41000000000"),
                                                QStringLiteral("42000000000")},
                                               qualquer) -
                                         folhasSob({QStringLiteral("49000000000")}, qualquer));
                    break;
                case 7:
                    EXPECT_EQ(total, folhasSob({QStringLiteral("331000000001")},
                                               [&](const Item& it) { return !inativo(it); }));
                    EXPECT_GT(total, 0);
                    break;
                case 8: {
                    const double demais =
                        folhasSob(despesa, [&](const Item& it) { return !inativo(it); }) -
                        folhasSob({QStringLiteral("331000000001")},
                                  [&](const Item& it) { return !inativo(it); });
                    EXPECT_EQ(total, demais);
                    break;
                }
                default:
                    EXPECT_GT(total, 0) << a;
                    break;
            }
        }
    }
    // Every term names an item of some folder that carries its accumulator.
    for (const auto& [a, lista] : termos) {
        ASSERT_TRUE(itensDasPastas.count(a)) << "acumulador sem pasta " << a;
        for (const Termo& t : lista) {
            EXPECT_TRUE(itensDasPastas[a].contains(t.item)) << a << " " << t.item;
        }
    }
}

// The consolidation adds each source row into the consolidated row of the same account number,
// each column into the column of the same code, each accumulator into the one of the same code.
TEST_F(Metadados2006, ConsolidadasRecebemTudoQueAsPastasSomam) {
    int fontes = 0;
    for (const Pasta& p : arvore_) {
        // The sources are the "E" spreadsheets, except expense folders of class "O".
        if (!p.planilhaE() || (p.dr == QLatin1String("D") && p.classe == QLatin1String("O"))) {
            continue;
        }
        ++fontes;
        SCOPED_TRACE(p.cod);
        const Pasta* alvo = Consolidada(p.dr == QLatin1String("R") ? "R" : "D");
        ASSERT_NE(alvo, nullptr);
        for (const Item& it : p.itens) {
            // Each source row must find a row in the consolidated folder by its 11-character
            // account number, so a 12-character row matches by its first 11 characters.
            EXPECT_GE(alvo->linhaPorCodigo(it.conta()), 0) << it.exib.toStdString();
        }
        // Column codes and their classes must be identical, or a source column would have no
        // column to add into.
        EXPECT_EQ(p.colunas, alvo->colunas);
        // Only accumulators 3, 4 and 5 are checked: when a source carries one, the consolidated
        // folder must carry it too.
        for (int a : {3, 4, 5}) {
            if (p.temAcumulador(a)) {
                EXPECT_TRUE(alvo->temAcumulador(a)) << a;
            }
        }
    }
    EXPECT_GT(fontes, 50);
}

// Rows, column classes and accumulators that the calculated values, the rules and the reports
// read, per kind of folder.
TEST_F(Metadados2006, CadaPastaTemAsContasColunasEAcumuladoresQueSaoLidos) {
    // Column classes that revenue spreadsheets must have.
    const QStringList receitaClasses{QStringLiteral("PA"), QStringLiteral("RR"),
                                     QStringLiteral("RO")};
    const QStringList despesaClasses{QStringLiteral("DA"), QStringLiteral("DE"),
                                     QStringLiteral("DL"), QStringLiteral("DP"),
                                     QStringLiteral("DO")};
    // Expense accounts each expense spreadsheet must have. The same list is added to the
    // consolidated expense folder's requirements.
    const QStringList quadroResumo = Codigos(
        "33000000000 34000000000 33100000000 33200000000 33300000000 33390300000 33390360000 "
        "33390390000 "
        "34400000000 34490510000 34490520000 34500000000 34600000000");
    // The other system's revenue accounts land on these rows, which must take values (leaves).
    const QStringList importacao = Codigos(
        "41112040000 41390000000 41721350099 41721099900 41723000099 41730000099 41740000099 "
        "41750000099 "
        "41761990000 41762990000 41763990000 41911990000 41913990000 41931990000 42114990000 "
        "42123990000 "
        "42421990000 42422990000 42423000099 42430000099 42440000099 42450000099 42471000099 "
        "42472000099 "
        "42473000099 47600980000");
    // Direct revenue must hold its own accounts plus every import target.
    const QStringList receitaDireta =
        Codigos(
            "41112020000 41112040000 41112080000 41113050000 41913110000 41913120000 41913130000 "
            "41913000099 "
            "41931110000 41931120000 41931130000 41931000099 49721010200 49721090100 49722010100 "
            "49722010400 "
            "41721010200 41112010000 41721010500 41721013200 41721090100 41722010100 41722010200 "
            "41722010400 "
            "49000000000 41724010000 41724020000 41325010200 41325010500") +
        importacao;
    const QStringList receitaConsolidada = Codigos(
        "41000000000 42000000000 49000000000 41110000000 41720000000 42420000000 41724000000 "
        "41721350000 41721350100 41761020000 41762020000 41763020000 42471020000 42472020000 "
        "42473020000 "
        "42114010000 42123010000 41722350000 41723000002 41730000003 41740000003 41750000003 "
        "42421020000 "
        "42422020000 42423020000 42430000003 42440000003 42450000003 41911380000 41911390000 "
        "41911400000 "
        "41911000099 41913110000 41913120000 41913130000 41913000099 41931110000 41931120000 "
        "41931130000 "
        "41931000099 41112020000 41112040000 41112080000 41113050000 41721010200 41112010000 "
        "41721010500 "
        "41722011300 41721090100 41722010100 41722010200 41722010400 41724010000 41724020000 "
        "49721010200 "
        "49721090100 49722010100 49722010400 41721350010 41721350020 41721350030 41721350040 "
        "41721350050 "
        "41721350099");
    const QStringList despesaConsolidada =
        Codigos("33190010000 33190030000 34490000000 33190000000 33190000099") + quadroResumo;
    const QStringList fundef = Codigos(
        "331000000001 331900100001 331900300001 331900000001 331900000991 331000000002 "
        "331900000002 331900000992 "
        "33190000000 33390300000 33390390000 34400000000");

    // One role: a folder selector, the least number of folders it must find, and the accounts,
    // column classes and accumulators each found folder must have.
    struct Papel {
        const char* descricao;
        std::function<bool(const Pasta&)> seleciona;
        size_t minimo;
        QStringList contas, classes;
        std::vector<int> acumuladores;
    };
    const Pasta* direta = ReceitaDireta();
    ASSERT_NE(direta, nullptr);
    // A minimum of 60 expense spreadsheets and 6 FUNDEF ones keeps a selector that matches little
    // or nothing from passing.
    const std::vector<Papel> papeis{
        {"receita da administração direta",
         [&](const Pasta& p) { return &p == direta; },
         1,
         receitaDireta,
         receitaClasses,
         {5}},
        {"receita de cada instituição",
         [](const Pasta& p) {
             return p.planilhaE() && p.dr == QLatin1String("R") && p.di == QLatin1String("I");
         },
         1,
         Codigos("41724010000 41724020000 41325010200 41721350000 41761020000"),
         receitaClasses,
         {5}},
        {"receita consolidada",
         [](const Pasta& p) { return p.tipo == QLatin1String("C") && p.dr == QLatin1String("R"); },
         1,
         receitaConsolidada,
         receitaClasses,
         {5}},
        {"despesa consolidada",
         [](const Pasta& p) { return p.tipo == QLatin1String("C") && p.dr == QLatin1String("D"); },
         1,
         despesaConsolidada,
         despesaClasses,
         {3, 4}},
        {"cada planilha de despesa",
         [](const Pasta& p) { return p.planilhaE() && p.dr == QLatin1String("D"); },
         60,
         quadroResumo,
         despesaClasses,
         {3, 4}},
        {"cada planilha do FUNDEF",
         [](const Pasta& p) { return p.planilhaE() && p.classe == QLatin1String("F"); },
         6,
         fundef,
         despesaClasses,
         {4, 7, 8}},
        {"ensino fundamental fora do FUNDEF",
         [](const Pasta& p) {
             return p.despesaMDE() && p.exib == QLatin1String("361") &&
                    p.classe != QLatin1String("F");
         },
         2,
         Codigos("33190110000 33390300000 33390390000 34400000000"),
         despesaClasses,
         {4}},
        {"salário-educação",
         [](const Pasta& p) { return p.despesaMDE() && p.exib == QLatin1String("98"); },
         2,
         {},
         {QStringLiteral("DL")},
         {3, 4}},
        {"operações de crédito",
         [](const Pasta& p) { return p.despesaMDE() && p.exib == QLatin1String("97"); },
         2,
         {},
         {QStringLiteral("DL")},
         {3, 4}},
        {"recursos dos programas do BRIX",
         [](const Pasta& p) { return !p.filhas && p.tipo == QLatin1String("N"); },
         1,
         Codigos(
             "41721350010 41721350020 41721350030 41721350040 41721350050 41721350099 41721350100"),
         {QStringLiteral("FF"), QStringLiteral("FB"), QStringLiteral("OU"), QStringLiteral("SB")},
         {}},
    };
    // Each folder a role selects must have every listed account (found as `linhaPorCodigo` finds
    // it), every class among its column classes and every accumulator.
    for (const Papel& papel : papeis) {
        SCOPED_TRACE(papel.descricao);
        const auto pastas = Pastas(papel.seleciona);
        EXPECT_GE(pastas.size(), papel.minimo);
        for (const Pasta* p : pastas) {
            SCOPED_TRACE(p->cod);
            for (const QString& c : papel.contas) {
                EXPECT_GE(p->linhaPorCodigo(c), 0) << c.toStdString();
            }
            for (const QString& c : papel.classes) {
                EXPECT_TRUE(p->temClasse(c)) << c.toStdString();
            }
            for (int a : papel.acumuladores) {
                EXPECT_TRUE(p->temAcumulador(a)) << a;
            }
        }
    }
    // Each import target must be a leaf of the direct revenue folder, since only leaves take
    // values.
    for (const QString& c : importacao) {
        const int linha = direta->linhaPorCodigo(c);
        ASSERT_GE(linha, 0);
        EXPECT_FALSE(direta->linhaTemFilhas(static_cast<size_t>(linha))) << c.toStdString();
    }
    // Teachers' pay and the "other personnel" warnings read the magistério rows by their full
    // codes, under the groups whose names trigger the grid's notices.
    for (const Pasta* p :
         Pastas([](const Pasta& p) { return p.planilhaE() && p.classe == QLatin1String("F"); })) {
        // The full 12-character lookups return the exact rows. They are indexed without a check
        // because the FUNDEF role above already required both codes in these folders.
        EXPECT_TRUE(p->itens[p->linhaPorCodigo(QStringLiteral("331000000001"))].nome.contains(
            QStringLiteral("PROFISSIONAIS DO MAGISTÉRIO")));
        EXPECT_TRUE(p->itens[p->linhaPorCodigo(QStringLiteral("331000000002"))].nome.contains(
            QStringLiteral("OUTROS PROFISSIONAIS DE EDUCAÇÃO")));
    }
}

// The folder attributes every selection of the calculated values and rules relies on: each
// selection finds folders in the direct administration and under an institution.
TEST_F(Metadados2006, AtributosDasPastasCobremCadaSelecao) {
    // A short membership test used by the folder filter further down.
    const auto em = [](const QStringList& lista, const QString& v) { return lista.contains(v); };
    // A selection of the calculated values and rules, and whether it must also find a folder under
    // the institution, not just in the direct administration.
    struct Selecao {
        const char* descricao;
        std::function<bool(const Pasta&)> seleciona;
        bool tambemInstituicao;
    };
    const std::vector<Selecao> selecoes{
        {"ensino fundamental próprio",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe == QLatin1String("P") &&
                    p.exib != QLatin1String("306");
         },
         true},
        {"ensino fundamental regular",
         [](const Pasta& p) {
             return p.despesaMDE() &&
                    (p.classe == QLatin1String("P") || p.classe == QLatin1String("F")) &&
                    !QStringList{"306", "366", "367"}.contains(p.exib);
         },
         true},
        {"jovens e adultos no fundamental",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe != QLatin1String("V") &&
                    p.subf == QLatin1String("361") && p.exib == QLatin1String("366");
         },
         true},
        {"jovens e adultos no médio",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe != QLatin1String("V") &&
                    p.subf == QLatin1String("362") && p.exib == QLatin1String("366");
         },
         true},
        {"jovens e adultos",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe != QLatin1String("V") &&
                    p.subf == QLatin1String("366") && p.exib != QLatin1String("367");
         },
         true},
        {"jovens e adultos do FUNDEF",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe == QLatin1String("F") &&
                    p.exib == QLatin1String("366");
         },
         true},
        {"educação especial",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe != QLatin1String("V") &&
                    QStringList{"361", "362", "366"}.contains(p.subf) &&
                    p.exib == QLatin1String("367");
         },
         true},
        {"educação especial do FUNDEF",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe == QLatin1String("F") &&
                    p.exib == QLatin1String("367");
         },
         true},
        {"ensino médio",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe == QLatin1String("I") &&
                    p.subf == QLatin1String("362") && !QStringList{"366", "367"}.contains(p.exib);
         },
         true},
        {"ensino profissional",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe == QLatin1String("I") &&
                    p.exib == QLatin1String("363");
         },
         true},
        {"ensino superior",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe == QLatin1String("I") &&
                    p.exib == QLatin1String("364");
         },
         true},
        {"educação infantil própria",
         [](const Pasta& p) {
             return p.despesaMDE() && p.classe == QLatin1String("E") &&
                    p.subf == QLatin1String("365") &&
                    !QStringList{"306", "366", "367"}.contains(p.exib);
         },
         true},
        {"alimentação escolar",
         [](const Pasta& p) { return p.despesaMDE() && CodigoPasta(p) == QLatin1String("306"); },
         true},
        {"código 361",
         [](const Pasta& p) { return p.despesaMDE() && CodigoPasta(p) == QLatin1String("361"); },
         true},
        {"código 362",
         [](const Pasta& p) { return p.despesaMDE() && CodigoPasta(p) == QLatin1String("362"); },
         true},
        {"código 365",
         [](const Pasta& p) { return p.despesaMDE() && CodigoPasta(p) == QLatin1String("365"); },
         true},
        {"salário-educação",
         [](const Pasta& p) {
             return p.planilhaE() && p.exib == QLatin1String("98") &&
                    p.classe == QLatin1String("V");
         },
         true},
        {"operações de crédito",
         [](const Pasta& p) {
             return p.planilhaE() && p.exib == QLatin1String("97") &&
                    p.classe == QLatin1String("V");
         },
         true},
        {"outros recursos vinculados",
         [](const Pasta& p) {
             return p.planilhaE() && p.classe == QLatin1String("V") &&
                    !QStringList{"306", "97", "98"}.contains(p.exib);
         },
         true},
        {"fora da consolidação",
         [](const Pasta& p) {
             return p.planilhaE() && p.dr == QLatin1String("D") && p.classe == QLatin1String("O") &&
                    p.grupo != 3;
         },
         true},
        {"códigos sem máscara", [](const Pasta& p) { return p.tipo == QLatin1String("N"); }, false},
    };
    // Each selection must match some direct folder. When flagged, it must also match a folder
    // after the indirect heading with administration "I", which leaves out the "A" folders that
    // also come after it.
    for (const Selecao& s : selecoes) {
        EXPECT_FALSE(Pastas([&](const Pasta& p) { return Direta(p) && s.seleciona(p); }).empty())
            << s.descricao;
        if (s.tambemInstituicao) {
            EXPECT_FALSE(Pastas([&](const Pasta& p) {
                             return !Direta(p) && p.di == QLatin1String("I") && s.seleciona(p);
                         }).empty())
                << s.descricao;
        }
    }
    // Each subfunction that counts among the other MDE expenses has its folder.
    for (const char* subf :
         {"122", "126", "128", "131", "331", "363", "366", "843", "844", "846"}) {
        EXPECT_FALSE(Pastas([&](const Pasta& p) {
                         return p.despesaMDE() && p.classe == QLatin1String("I") &&
                                p.subf == QLatin1String(subf);
                     }).empty())
            << subf;
    }
    // Supplementary information of each class, in both administrations, inside a folder.
    for (const char* classe : {"P", "M", "E", "I", "F", "V"}) {
        // Supplementary information (tipo "I") of each class must exist in both administrations,
        // and the first such folder must sit under a loaded folder, not directly under a fixed
        // heading.
        for (bool direta : {true, false}) {
            const auto pastas = Pastas([&](const Pasta& p) {
                return Direta(p) == direta && p.tipo == QLatin1String("I") &&
                       p.classe == QLatin1String(classe) && p.grupo == 3 &&
                       p.dr == QLatin1String("D");
            });
            ASSERT_FALSE(pastas.empty()) << classe << direta;
            EXPECT_FALSE(arvore_[pastas.front()->mae].fixo) << classe;
        }
    }
    // Folders 217 to 220 keep their own line in the summary table although their code is hidden.
    for (int cod = 217; cod <= 220; ++cod) {
        const auto p = Pastas([&](const Pasta& p) { return p.cod == cod; });
        ASSERT_EQ(p.size(), 1u) << cod;
        EXPECT_TRUE(p[0]->planilhaE() && p[0]->dr == QLatin1String("D") &&
                    p[0]->classe != QLatin1String("O"))
            << cod;
        EXPECT_FALSE(p[0]->mostraCodigo) << cod;
        EXPECT_EQ(arvore_[p[0]->mae].tipo, QStringLiteral("E")) << cod;
    }
    // Folders named by a subfunction the critiques require: a hidden code must equal its
    // group's, or the folder would not be looked at.
    for (const Pasta* p : Pastas([&](const Pasta& p) {
             return p.despesaMDE() && !p.mostraCodigo && em({"122", "306", "362", "365"}, p.exib);
         })) {
        EXPECT_EQ(p->exib, arvore_[p->mae].exib) << p->cod;
    }
    // Only the Ensino Fundamental spreadsheets carry the code 361 the mandatory-fill critique
    // looks for.
    for (const Pasta* p :
         Pastas([](const Pasta& p) { return p.despesaMDE() && p.exib == QLatin1String("361"); })) {
        EXPECT_TRUE(p->classe == QLatin1String("P") || p->classe == QLatin1String("F")) << p->cod;
    }
}

// Every expense spreadsheet lands on a row of the education-function demonstrative, so none of
// the function's expense is left out.
TEST_F(Metadados2006, CadaPlanilhaDeDespesaCaiNumaLinhaDoDemonstrativo) {
    // Every expense spreadsheet must resolve to one of these codes.
    const QStringList subfuncoes = Codigos(
        "122 126 128 131 271 272 273 274 306 331 361 362 363 364 365 366 367 843 844 846 98 97");
    // The code of the most recent "E" expense folder that has subfolders. It carries over until
    // the next such folder, across administrations too.
    QString grupo;
    for (const Pasta& p : arvore_) {
        if (p.fixo || p.tipo != QLatin1String("E") || p.dr != QLatin1String("D")) {
            continue;
        }
        if (p.filhas) {
            grupo = p.exib;
            continue;
        }
        // The code is the leaf's own when shown, else the group's. When both are empty, the leaf's
        // own code is used, even though it is hidden.
        QString codigo = p.mostraCodigo && !p.exib.isEmpty() ? p.exib : grupo;
        if (codigo.isEmpty()) {
            codigo = p.exib;
        }
        EXPECT_TRUE(subfuncoes.contains(codigo)) << p.cod << " " << codigo.toStdString();
        // Group-3 spreadsheets of these classes, other than 306, must name a subfunction.
        if (p.grupo == 3 && QStringList{"E", "F", "I", "P"}.contains(p.classe) &&
            p.exib != QLatin1String("306")) {
            EXPECT_FALSE(p.subf.isEmpty()) << p.cod;
        }
    }
}

TEST_F(Metadados2006, CatalogoDeIndicadores) {
    Tabela& t = Aberta(geral_->cdsIndicador);
    // Codes whose value type is not "P". Every other indicator must be of type "P".
    const QStringList reais = Codigos("2.1 2.5 2.6 2.7 2.8 2.9 3.0 3.1 3.2");
    QStringList codigos;
    for (int l : t.linhas()) {
        const QString cod = t.texto(l, u"COD_EXIB");
        codigos << cod;
        EXPECT_FALSE(t.texto(l, u"NOM_INDI").isEmpty()) << cod.toStdString();
        EXPECT_EQ(t.texto(l, u"IDN_TIPO_VALR") == QLatin1String("P"), !reais.contains(cod))
            << cod.toStdString();
    }
    // The catalogue must list exactly these codes, in this order.
    EXPECT_EQ(codigos, Codigos("1.1 1.2 1.3 1.4 1.5 2.1 2.2 2.3 2.4 2.5 2.6 2.7 2.8 2.9 3.0 3.1 "
                               "3.2 3.3 3.4 3.5 3.6 3.7 4.1 4.2 4.3 4.4"));
}

}  // namespace

// The reference rows of one municipality are taken from the shipped tables by a scan of their
// files: what it finds must be what the whole tables give, for the first and last
// municipalities, codes that are a prefix or an extension of a real one, a code under the wrong
// state and codes of none.
TEST_F(Metadados2006, DadosDoMunicipioPelaVarreduraIguaisAosDaTabelaInteira) {
    // The shared module's three tables are opened, so the call with `*geral_` reads whole tables.
    for (Tabela* t : {&geral_->cdsDadosMuni, &geral_->cdsRepasseBrix, &geral_->cdsMatricNivel}) {
        Aberta(*t);
    }
    // A state and municipality pair, and whether it names a real municipality. The false cases
    // cover a code one digit short, one digit longer, a real code under another state, zeros and
    // negatives.
    struct Caso {
        int uf, municipio;
        bool existe;
    } casos[] = {
        {11, 110001, true}, {53, 530010, true},    {52, 520870, true},  {35, 355030, true},
        {52, 52087, false}, {52, 5208700, false},  {35, 520870, false}, {52, 0, false},
        {0, 0, false},      {-52, -520870, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.municipio);
        // A fresh module is bound to the same files for each case but never opened. Its three
        // tables must still be closed after the load, so the load has to come from the scan.
        TdtmGeral nova;
        nova.vincula(pasta_->path() + QLatin1Char('/'));
        const TDadosMunicipio varrido = CarregaDadosMunicipio(nova, c.uf, c.municipio);
        const TDadosMunicipio inteiro = CarregaDadosMunicipio(*geral_, c.uf, c.municipio);
        for (const Tabela* t : {&nova.cdsDadosMuni, &nova.cdsRepasseBrix, &nova.cdsMatricNivel}) {
            EXPECT_FALSE(t->aberta()) << t->nome().toStdString();
        }
        // Only a real municipality may get a positive population.
        EXPECT_EQ(varrido.populacao > 0, c.existe);
        // Every value field must agree exactly between the scan and the whole tables, whether the
        // code exists or not.
        for (const auto& [a, b] : std::vector<std::pair<double, double>>{
                 {varrido.populacao, inteiro.populacao},
                 {varrido.fpm, inteiro.fpm},
                 {varrido.itr, inteiro.itr},
                 {varrido.lc, inteiro.lc},
                 {varrido.fundef, inteiro.fundef},
                 {varrido.contribuicaoFundef, inteiro.contribuicaoFundef},
                 {varrido.icms, inteiro.icms},
                 {varrido.cide, inteiro.cide}}) {
            EXPECT_EQ(a, b);
        }
        EXPECT_EQ(varrido.matriculas, inteiro.matriculas);
        EXPECT_EQ(varrido.repasses, inteiro.repasses);
        // A real municipality must have fewer than seven zero entries among its transfers; a code
        // of none must have at least seven.
        EXPECT_EQ(std::count(varrido.repasses.begin(), varrido.repasses.end(), 0.0) < 7, c.existe);
    }
}
