// The sections of the declaration file that belong to institutions, supplementary tables and
// the education-function demonstrative, and the municipality's reference data.

#include "base/Documentos.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "base/Numeros.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/EscritaXml.h"
#include "model/Centavos.h"
#include "model/DemonstrativoFuncao.h"
#include "model/InfComplementares.h"
#include "model/Instituicao.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"

#include <cstring>

namespace tavro {

namespace {

// The twelve values of a supplementary folder: element, table, column, row.
struct CampoInfComp {
    const char* elemento;
    int tabela;
    int coluna;
    int linha;
};

// Both the writer and the reader walk this one array, so an entry added here is written and read
// alike. Tables, columns and rows are numbered from 1. Column 0 of a table holds row labels and
// row 0 holds column headers, which LeInformacoesComplementares uses to name a cell.
constexpr CampoInfComp CamposInfComp[] = {
    {"Val_Rest_Insc_Com_Disp", 1, 1, 1},
    {"Val_Rest_Insc_Sem_Disp", 1, 2, 1},
    {"Val_Aplic_Mini", 2, 1, 1},
    {"Val_Aplic_Apur", 2, 1, 2},
    {"Val_Insc", 2, 1, 3},
    {"Val_Canc", 2, 1, 4},
    {"Val_Repa_Rpps", 3, 1, 1},
    {"Val_Repa_MDE", 3, 1, 2},
    {"Val_Recu_Acum_Fund_Exer_Ante", 4, 1, 1},
    {"Val_Recu_Acum_Fund", 4, 2, 1},
    {"Val_Comp_Rest_Paga", 5, 1, 1},
    {"Val_Desp_FUNDEF_Exer_Ante", 6, 1, 1},
};

// Null when the node is not a TInstituicao; a pointer dynamic_cast never throws, and the callers
// test for this null.
const TInstituicao* ComoInstituicao(const TNodo& n) {
    return dynamic_cast<const TInstituicao*>(&n);
}

}  // namespace

// A node that is not an institution yields 0, so the Codigo element always gets a number.
int CodigoInstituicao(const TNodo& instituicao) {
    const TInstituicao* i = ComoInstituicao(instituicao);
    return i != nullptr ? i->codigo() : 0;
}

// Writes one Instituicao element. Nivel and Nome always come from the node; the other fields are
// empty when the node is not a TInstituicao. Direta_Indireta keeps only the type's first
// character, the same single letter LeInstituicao reads back with left(1).
ElementoXml EscreveInstituicao(const TNodo& no, ElementoXml pai) {
    const ElementoXml e = pai.filho("Instituicao");
    const TInstituicao* i = ComoInstituicao(no);
    Texto(e, "Nivel", QString::number(no.nivel()));
    Texto(e, "Codigo", QString::number(CodigoInstituicao(no)));
    Texto(e, "Nome", no.rotulo());
    Texto(e, "CNPJ", i ? i->cnpj() : QString());
    Texto(e, "Responsavel", i ? i->responsavel() : QString());
    Texto(e, "Telefone", i ? i->telefone() : QString());
    Texto(e, "Email", i ? i->email() : QString());
    Texto(e, "Direta_Indireta", i ? i->tipoInstituicao().left(1) : QString());
    return e;
}

// Covers the rows between the header (row 0) and LinhaTotal, with the total row itself excluded. A
// row is written when any column has non-blank text, and Numero_Ordem counts only written rows: if
// rows 1 and 3 are filled and row 2 is blank, they become 0 and 1. Rows above 22 are marked U and
// the rest C; LeDemonstrativo skips the C rows when reading.
void EscreveDemonstrativo(const Declaracao& d, ElementoXml pai) {
    const ElementoXml e = pai.filho("Despesas_Consolidadas_por_Subfuncao");
    const TDemonstrativoFuncao& dem = d.demonstrativo();
    int ordem = 0;
    for (int r = 1; r < TDemonstrativoFuncao::LinhaTotal; ++r) {
        bool preenchida = false;
        for (int c = 0; c < TDemonstrativoFuncao::Colunas; ++c) {
            preenchida = preenchida || !dem.texto(c, r).trimmed().isEmpty();
        }
        if (!preenchida) {
            continue;  // blank user lines close up
        }
        const ElementoXml l = e.filho("Linha");
        Texto(l, "Numero_Ordem", QString::number(ordem++));
        Texto(l, "Origem_Dado", r > 22 ? QStringLiteral("U") : QStringLiteral("C"));
        Texto(l, "Subfuncao", dem.texto(0, r));
        Texto(l, "Despesa_Empenhada", TextoParaArquivo(dem.texto(1, r)));
        Texto(l, "Despesa_Liquidada", TextoParaArquivo(dem.texto(2, r)));
        Texto(l, "Despesa_Paga", TextoParaArquivo(dem.texto(3, r)));
    }
}

// All twelve elements are written even for a folder without supplementary tables (then empty), so
// the element set never depends on the folder.
void EscreveInformacoesComplementares(const TPasta& pasta, ElementoXml e) {
    const TInfComplementares* inf = pasta.infComplementares();
    for (const CampoInfComp& c : CamposInfComp) {
        Texto(e, c.elemento,
              inf ? TextoParaArquivo(inf->texto(c.tabela, c.coluna, c.linha)) : QString());
    }
}

// Returns false when the institution is to be skipped and true when it already exists or was
// added. modoInstituicoes selects the behaviour: 0 reports true without touching the declaration,
// 1 adds new institutions without asking, 2 asks for each one, and 3 refuses every new one. An
// existing institution, found by name, keeps its data; only its typed indirect folders of the
// selected kinds are cleared.
bool LeInstituicao(Declaracao& d, pugi::xml_node e, SelecaoLeitura& selecao) {
    if (selecao.modoInstituicoes == 0) {
        return true;
    }
    const QString nome = TextoFilho(e, "Nome");
    const QString cnpj = TextoFilho(e, "CNPJ");
    TListaInstituicao& lista = d.instituicoes();
    const int existente = lista.localizaPorNome(nome);
    if (existente >= 0) {
        // Before anything is read into it, its spreadsheets of the kinds being read are cleared.
        const TArvore& a = d.arvore();
        const int inicio = a.posicao(lista.instituicao(existente));
        // The institution's folders are the tree positions after it, up to the next institution
        // node or the end of the tree.
        for (int p = inicio + 1; p < a.quantidade() && a.nodo(p)->tipo() != NodoInstituicao; ++p) {
            TPasta* pasta = a.pasta(p);
            if (pasta == nullptr || !TipoDigitado(pasta->tipoPasta()) ||
                pasta->diretaIndireta() != QLatin1String("I")) {
                continue;
            }
            // R marks revenue; any other value is treated as expense.
            const bool receita = pasta->despesaReceita() == QLatin1String("R");
            if ((receita && selecao.receitaInstituicoes) ||
                (!receita && selecao.despesaInstituicoes)) {
                pasta->limpaValores();
            }
        }
        return true;
    }
    if (selecao.modoInstituicoes == 3) {
        return false;
    }
    if (selecao.modoInstituicoes == 2) {
        // The answer can set the mode for the rest of the read. NaoParaTodos switches to 3, so
        // later new institutions are refused silently; SimParaTodos switches to 1, so they are
        // added without asking. Cancelar counts as a plain Nao.
        const Resposta r = PerguntaInstituicaoNova(nome, cnpj);
        if (r == Resposta::NaoParaTodos) {
            selecao.modoInstituicoes = 3;
            return false;
        }
        if (r == Resposta::Nao || r == Resposta::Cancelar) {
            return false;
        }
        if (r == Resposta::SimParaTodos) {
            selecao.modoInstituicoes = 1;
        }
    }
    // Institutions hang right below "Administração Indireta": at another level the tree would
    // take the institution or its folders elsewhere, or drop them, and a save would lose them.
    const int nivel = InteiroFilho(e, "Nivel");
    if (nivel != NivelInstituicao) {
        throw Excecao(QStringLiteral("A instituição \"%1\" do arquivo está no nível %2, mas as "
                                     "instituições ficam sempre no nível %3, abaixo de "
                                     "\"Administração Indireta\". Corrija o elemento Nivel da "
                                     "instituição no arquivo e abra-o novamente.")
                          .arg(nome)
                          .arg(nivel)
                          .arg(NivelInstituicao));
    }
    auto nova = std::make_unique<TInstituicao>(nome);
    nova->defineNivel(nivel);
    nova->defineCodigo(InteiroFilho(e, "Codigo"));
    nova->defineCnpj(cnpj);
    nova->defineResponsavel(TextoFilho(e, "Responsavel"));
    nova->defineTelefone(TextoFilho(e, "Telefone"));
    nova->defineEmail(TextoFilho(e, "Email"));
    // An empty Direta_Indireta defaults to I.
    const QString tipo = TextoFilho(e, "Direta_Indireta").left(1);
    nova->defineTipoInstituicao(tipo.isEmpty() ? QStringLiteral("I") : tipo);
    // A null result means the declaration had nowhere to hang the institution. Throwing aborts the
    // read instead of dropping the institution silently.
    if (InsereInstituicao(d.contextoInstituicoes(), std::move(nova)) == nullptr) {
        throw Excecao(QStringLiteral("A instituição \"%1\" do arquivo não pôde ser incluída na "
                                     "declaração, que não tem administração indireta com "
                                     "balanço próprio.")
                          .arg(nome));
    }
    return true;
}

// Rows follow element position: the n-th element child fills row n, starting at 1. Non-element
// nodes do not take a row, and elements past LinhaTotal - 1 are ignored. A C row still uses up its
// position but leaves that row untouched. Totals are recomputed once at the end.
void LeDemonstrativo(Declaracao& d, pugi::xml_node e, OcorrenciasLeitura& ocorrencias) {
    // Indexed by column minus one, so column 1 reads Despesa_Empenhada.
    static const char* const Colunas[] = {"Despesa_Empenhada", "Despesa_Liquidada", "Despesa_Paga"};
    TDemonstrativoFuncao& dem = d.demonstrativo();
    int r = 1;
    for (pugi::xml_node l = e.first_child(); l; l = l.next_sibling()) {
        if (l.type() != pugi::node_element) {
            continue;
        }
        if (r >= TDemonstrativoFuncao::LinhaTotal) {
            break;
        }
        const int linha = r++;
        if (TextoFilho(l, "Origem_Dado") == QLatin1String("C")) {
            continue;  // computed lines are recomputed from the spreadsheets
        }
        const QString subfuncao = TextoFilho(l, "Subfuncao");
        dem.defineTexto(0, linha, subfuncao);
        for (int c = 1; c <= 3; ++c) {
            const QString bruto = TextoFilho(l, Colunas[c - 1]);
            // The column name for the message comes from the header row (row 0) of the
            // demonstrative.
            const QString lugar = QStringLiteral(
                                      "Demonstrativo da Função Educação, linha \"%1\", "
                                      "coluna \"%2\"")
                                      .arg(subfuncao, dem.texto(c, 0));
            // A damaged free cell has always been read as nothing rather than refusing the file;
            // an amount too large for a cell is refused below like any other.
            if (!LeValorArquivo(bruto) &&
                !ValorGrandeDemais(bruto, QLatin1Char(','), QLatin1Char('.'))) {
                ocorrencias.descartado(
                    lugar,
                    QStringLiteral("valor \"%1\" descartado: não é um valor numérico").arg(bruto));
                continue;
            }
            dem.defineTexto(c, linha, ValorLido(ocorrencias, bruto, [&] { return lugar; }));
        }
    }
    dem.calculaTotais();
}

// Each of the twelve cells is read only when this folder's tables contain it. Otherwise a value in
// the file for which TemQuantia holds is reported as discarded, and anything else is skipped
// silently. The location passed to ValorLido is built only when needed, from the table title, the
// row label (column 0) and the column header (row 0).
void LeInformacoesComplementares(TPasta& pasta, pugi::xml_node e, const QString& lugarPasta,
                                 OcorrenciasLeitura& ocorrencias) {
    const TInfComplementares* inf = pasta.infComplementares();
    for (const CampoInfComp& c : CamposInfComp) {
        const QString bruto = TextoFilho(e, c.elemento);
        if (inf == nullptr || !inf->dentro(c.tabela, c.coluna, c.linha)) {
            if (TemQuantia(bruto)) {
                ocorrencias.descartado(
                    lugarPasta + QStringLiteral(", %1").arg(QString::fromLatin1(c.elemento)),
                    QStringLiteral("valor \"%1\" descartado: as tabelas desta pasta não têm "
                                   "esta célula")
                        .arg(bruto));
            }
            continue;
        }
        const QString texto = ValorLido(ocorrencias, bruto, [&]() -> QString {
            return lugarPasta + QStringLiteral(", tabela \"%1\", linha \"%2\", coluna \"%3\"")
                                    .arg(inf->texto(c.tabela, 0, 0).trimmed(),
                                         inf->texto(c.tabela, 0, c.linha).trimmed(),
                                         inf->texto(c.tabela, c.coluna, 0).trimmed());
        });
        pasta.defineTextoInfComp(c.tabela, c.coluna, c.linha, texto);
    }
}

namespace {

// Calls one of the declaration's loading methods through a member pointer. An Excecao becomes a
// log entry plus an error shown to the user; other exceptions propagate.
void AvisaFaltaDadosMunicipio(Declaracao& d, void (Declaracao::*carrega)()) {
    try {
        (d.*carrega)();
    } catch (const Excecao& e) {
        // The declaration goes on without the reference figures (they read as 0); the user is
        // told why the checks and indicators that use them will be off.
        GravaLog(e.mensagem());
        Interacao().erro(e.mensagem());
    }
}

}  // namespace

void CarregaDadosMunicipio(Declaracao& d) {
    AvisaFaltaDadosMunicipio(d, &Declaracao::carregaDadosMunicipio);
}

void ConcluiDadosMunicipio(Declaracao& d) {
    AvisaFaltaDadosMunicipio(d, &Declaracao::concluiDadosMunicipio);
}

// Sample institutions named "Instituição 1" to "Instituição n", all at NivelInstituicao.
// proximoCodigo is asked again for each one, after the previous insertion.
void AdicionaInstituicoesExemplo(Declaracao& d, int quantidade) {
    const ContextoInstituicoes ctx = d.contextoInstituicoes();
    for (int i = 0; i < quantidade; ++i) {
        auto inst = std::make_unique<TInstituicao>(QStringLiteral("Instituição %1").arg(i + 1));
        inst->defineNivel(NivelInstituicao);
        inst->defineCodigo(d.instituicoes().proximoCodigo());
        InsereInstituicao(ctx, std::move(inst));
    }
}

// Fills every cell that is not read-only, in columns and rows from 1, with a random value from 0
// to 9,999,999 passed to TextoCentavos. A folder without supplementary tables is left as it is.
void PreencheInformacoesComplementaresExemplo(TPasta& pasta, std::mt19937& gerador) {
    const TInfComplementares* inf = pasta.infComplementares();
    if (inf == nullptr) {
        return;
    }
    std::uniform_int_distribution<int> centavos(0, 9999999);
    for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
        for (int c = 1; c < inf->colunas(t); ++c) {
            for (int r = 1; r < inf->linhas(t); ++r) {
                if (!inf->somenteLeitura(t, c, r)) {
                    const int v = centavos(gerador);
                    pasta.defineTextoInfComp(t, c, r, TextoCentavos(v));
                }
            }
        }
    }
}

// Sim is the default answer; FormataCNPJ is applied only to the text shown, and the CNPJ itself is
// unchanged.
Resposta PerguntaInstituicaoNova(const QString& nome, const QString& cnpj) {
    return Interacao().pergunta(QStringLiteral("A instituição de administração indireta %1, com o "
                                               "CNPJ %2, não está cadastrada. Deseja "
                                               "incorporá-la?")
                                    .arg(nome, FormataCNPJ(cnpj)),
                                Botoes::SimNaoTodos, Icone::Pergunta, Resposta::Sim);
}

}  // namespace tavro
