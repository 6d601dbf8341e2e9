// The sections of the declaration file that belong to institutions, supplementary tables and
// the education-function demonstrative, and the municipality's reference data loaded once the
// municipality is known.

#include "declaration/EscritaXml.h"

#include "declaration/ArquivoDeclaracao.h"
#include "model/InfComplementares.h"
#include "model/Instituicao.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"
#include "shell/Documentos.h"
#include "shell/Excecao.h"
#include "shell/InteracaoUsuario.h"
#include "shell/Log.h"
#include "shell/Numeros.h"

#include <array>

namespace tavro {

namespace {

// The twelve supplementary values of a kind "I" folder: element, table, column, row.
struct CelulaInfComp {
    const char* elemento;
    int tabela;
    int coluna;
    int linha;
};

constexpr std::array<CelulaInfComp, 12> CelulasInfComp{{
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
}};

const TInstituicao* ComoInstituicao(const TNodo& nodo) {
    return nodo.tipo() == NodoInstituicao ? static_cast<const TInstituicao*>(&nodo) : nullptr;
}

// Before an existing institution's folders are read again, the selected kinds of its
// data-entry folders start empty (the file brings all their values).
void LimpaPastasInstituicao(Declaracao& d, const TInstituicao& instituicao,
                            const SelecaoLeitura& selecao) {
    TArvore& a = d.arvore();
    const int inicio = a.posicao(&instituicao);
    for (int p = inicio + 1; p < a.quantidade() && p < a.posicaoDemonstrativo(); ++p) {
        if (a.nodo(p)->tipo() == NodoInstituicao) {
            break;
        }
        TPasta* pasta = a.pasta(p);
        if (pasta == nullptr || pasta->tipoPasta() != QLatin1String("E") ||
            pasta->diretaIndireta() != QLatin1String("I")) {
            continue;
        }
        const bool receita = pasta->despesaReceita() == QLatin1String("R");
        if (receita ? selecao.receitaInstituicoes : selecao.despesaInstituicoes) {
            pasta->limpaValores();
        }
    }
}

}  // namespace

int CodigoInstituicao(const TNodo& instituicao) {
    const TInstituicao* i = ComoInstituicao(instituicao);
    return i != nullptr ? i->codigo() : 0;
}

pugi::xml_node EscreveInstituicao(const TNodo& instituicao, pugi::xml_node pai) {
    const TInstituicao* i = ComoInstituicao(instituicao);
    pugi::xml_node e = pai.append_child("Instituicao");
    Texto(e, "Nivel", QString::number(instituicao.nivel()));
    Texto(e, "Codigo", QString::number(CodigoInstituicao(instituicao)));
    Texto(e, "Nome", instituicao.rotulo());
    Texto(e, "CNPJ", i ? i->cnpj() : QString());
    Texto(e, "Responsavel", i ? i->responsavel() : QString());
    Texto(e, "Telefone", i ? i->telefone() : QString());
    Texto(e, "Email", i ? i->email() : QString());
    Texto(e, "Direta_Indireta", i ? i->tipoInstituicao().left(1) : QString());
    return e;
}

void EscreveDemonstrativo(const Declaracao& declaracao, pugi::xml_node pai) {
    using D = TDemonstrativoFuncao;
    const D& dem = declaracao.demonstrativo();
    pugi::xml_node e = pai.append_child("Despesas_Consolidadas_por_Subfuncao");
    int ordem = 0;
    for (int r = 1; r < D::LinhaTotal; ++r) {
        bool preenchida = false;
        for (int c = 0; c < D::Colunas && !preenchida; ++c) {
            preenchida = !dem.texto(c, r).trimmed().isEmpty();
        }
        if (!preenchida) {
            continue;  // blank user lines close up
        }
        pugi::xml_node linha = e.append_child("Linha");
        Texto(linha, "Numero_Ordem", QString::number(ordem++));
        Texto(linha, "Origem_Dado",
              r > D::QuantidadeSubfuncoes ? QStringLiteral("U") : QStringLiteral("C"));
        Texto(linha, "Subfuncao", dem.texto(0, r));
        Texto(linha, "Despesa_Empenhada", TextoParaArquivo(dem.texto(1, r)));
        Texto(linha, "Despesa_Liquidada", TextoParaArquivo(dem.texto(2, r)));
        Texto(linha, "Despesa_Paga", TextoParaArquivo(dem.texto(3, r)));
    }
}

void EscreveInformacoesComplementares(const TPasta& pasta, pugi::xml_node e) {
    const TInfComplementares* tabelas = pasta.infComplementares();
    for (const CelulaInfComp& c : CelulasInfComp) {
        // A cell the folder's tables do not have is written empty.
        const QString texto = tabelas ? tabelas->texto(c.tabela, c.coluna, c.linha) : QString();
        Texto(e, c.elemento, TextoParaArquivo(texto));
    }
}

bool LeInstituicao(Declaracao& declaracao, pugi::xml_node instituicao, SelecaoLeitura& selecao) {
    if (selecao.modoInstituicoes == 0) {
        return true;  // the institution's own data are not read; its folders are
    }
    const QString nome = TextoFilho(instituicao, "Nome");
    const QString cnpj = TextoFilho(instituicao, "CNPJ");
    TListaInstituicao& lista = declaracao.instituicoes();
    if (const TInstituicao* existente = lista.instituicao(lista.localizaPorNome(nome))) {
        LimpaPastasInstituicao(declaracao, *existente, selecao);
        return true;
    }
    if (selecao.modoInstituicoes == 3) {
        return false;
    }
    if (selecao.modoInstituicoes == 2 &&
        !Interacao().confirma(QStringLiteral("A instituição de administração indireta %1, com o "
                                             "CNPJ %2, não está cadastrada. Deseja incorporá-la?")
                                  .arg(nome, FormataCNPJ(cnpj)))) {
        return false;
    }
    auto nova = std::make_unique<TInstituicao>(nome);
    nova->defineNivel(InteiroFilho(instituicao, "Nivel"));
    nova->defineCodigo(InteiroFilho(instituicao, "Codigo"));
    nova->defineCnpj(cnpj);
    nova->defineResponsavel(TextoFilho(instituicao, "Responsavel"));
    nova->defineTelefone(TextoFilho(instituicao, "Telefone"));
    nova->defineEmail(TextoFilho(instituicao, "Email"));
    const QString tipo = TextoFilho(instituicao, "Direta_Indireta").left(1);
    nova->defineTipoInstituicao(tipo.isEmpty() ? QStringLiteral("I") : tipo);
    // Without the "Administração Indireta" node (a file whose shape disagrees with its own
    // flags) the institution has nowhere to go: its folders are skipped.
    return InsereInstituicao(declaracao.contextoInstituicoes(), std::move(nova)) != nullptr;
}

void LeDemonstrativo(Declaracao& declaracao, pugi::xml_node demonstrativo) {
    using D = TDemonstrativoFuncao;
    D& dem = declaracao.demonstrativo();
    int r = 0;  // child i goes to row i + 1, up to the row before the total
    for (pugi::xml_node linha : demonstrativo.children()) {
        if (linha.type() != pugi::node_element) {
            continue;
        }
        if (++r >= D::LinhaTotal) {
            break;
        }
        // Computed lines come back from the folders, never from the file; a user line can
        // only land on a free row.
        if (TextoFilho(linha, "Origem_Dado") == QLatin1String("C") || !dem.linhaLivre(r)) {
            continue;
        }
        dem.defineTexto(0, r, TextoFilho(linha, "Subfuncao"));
        dem.defineTexto(1, r, TextoDoArquivo(TextoFilho(linha, "Despesa_Empenhada")));
        dem.defineTexto(2, r, TextoDoArquivo(TextoFilho(linha, "Despesa_Liquidada")));
        dem.defineTexto(3, r, TextoDoArquivo(TextoFilho(linha, "Despesa_Paga")));
    }
    dem.calculaTotais();
}

void LeInformacoesComplementares(TPasta& pasta, pugi::xml_node e) {
    for (const CelulaInfComp& c : CelulasInfComp) {
        // Outside the folder's tables the value is dropped by the write itself.
        pasta.defineTextoInfComp(c.tabela, c.coluna, c.linha,
                                 TextoDoArquivo(TextoFilho(e, c.elemento)));
    }
}

void CarregaDadosMunicipio(Declaracao& declaracao) {
    try {
        declaracao.carregaDadosMunicipio();
    } catch (const Excecao& e) {
        // The declaration goes on without the reference figures (they read as 0); the user is
        // told why the checks and indicators that use them will be off.
        GravaLog(e.mensagem());
        Interacao().erro(e.mensagem());
    }
}

void AdicionaInstituicoesExemplo(Declaracao& declaracao, int quantidade) {
    const ContextoInstituicoes contexto = declaracao.contextoInstituicoes();
    for (int n = 1; n <= quantidade; ++n) {
        auto i = std::make_unique<TInstituicao>(QStringLiteral("Instituição %1").arg(n));
        i->defineCodigo(declaracao.instituicoes().proximoCodigo());
        InsereInstituicao(contexto, std::move(i));
    }
}

void PreencheInformacoesComplementaresExemplo(TPasta& pasta, std::mt19937& gerador) {
    const TInfComplementares* tabelas = pasta.infComplementares();
    if (tabelas == nullptr) {
        return;
    }
    std::uniform_int_distribution<int> centavos(0, 9999999);
    for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
        const TabelaInfComp* tab = tabelas->tabela(t);
        if (tab == nullptr || !tab->visivel) {
            continue;
        }
        for (int r = 1; r < tab->linhas(); ++r) {
            for (int c = 1; c < tab->colunas(); ++c) {
                pasta.defineTextoInfComp(t, c, r, TextoCentavos(centavos(gerador)));
            }
        }
    }
}

}  // namespace tavro
