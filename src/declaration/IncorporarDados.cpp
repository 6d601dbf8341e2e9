/*
 * Merges the data of another saved declaration file into the open one. LeIncorporacao refuses a
 * file from another state or municipality, reads the chosen parts into a separate Declaracao whose
 * tree always includes the indirect administration, and lists the file's institutions that no open
 * institution matches by name. DecideInstituicoes then marks which of those are created, and
 * AplicaIncorporacao creates them and copies folder values by owner and folder code, plus the
 * function statement and limits, as one batch change. IncorporaDados runs these steps in that
 * order, then reports what was collected in the occurrences.
 */
#include "declaration/IncorporarDados.h"

#include "base/InteracaoUsuario.h"
#include "base/MensagemUsuario.h"
#include "declaration/ArquivoEntrada.h"
#include "declaration/AvisoOcorrencias.h"
#include "declaration/ConfereArquivo.h"
#include "declaration/EscritaXml.h"
#include "declaration/FluxoDeclaracao.h"
#include "model/InfComplementares.h"
#include "model/Instituicao.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"

#include <QFileInfo>

namespace tavro {

namespace {

// Shown after every incorporation, because institutions are matched by exact name and a difference
// in spelling creates a second one.
const QString TextoIncorporados = QStringLiteral(
    "Os dados do arquivo selecionado foram incorporados. \r\rVerifique se alguma instituição de "
    "administração indireta foi criada mais de uma vez. Isto pode ocorrer caso o arquivo "
    "incorporado possua uma instituição que você já tenha criado, mas haja uma diferença de "
    "grafia entre elas. Caso isso tenha ocorrido feche seu arquivo sem salvar, abra o arquivo a "
    "ser incorporado e corrija o nome da instituição, abra novamente seu arquivo e incorpore os "
    "dados.");

// "<state name>/<municipality name>" of the file, from the reference tables; the names the file
// itself carries when the tables do not know the codes.
QString NomeMunicipio(Metadados& md, const ArquivoConferido& arquivo) {
    // The file's own names are the fallback. If the state code is found but the municipality code
    // is not, the result mixes the table's state name with the file's municipality name.
    const int codigoUF = arquivo.codigoUF;
    const int codigoMunicipio = arquivo.codigoMunicipio;
    QString uf = arquivo.configuracao.siglaUF;
    QString municipio = arquivo.configuracao.nomeMunicipio;
    try {
        Tabela& estados = md.geral.cdsUF;
        estados.abre();
        const int linha = estados.localiza({QStringLiteral("COD_UF")}, {codigoUF});
        if (linha >= 0) {
            uf = estados.texto(linha, u"NOM_UF");
            Tabela& municipios = md.geral.municipios(estados.texto(linha, u"SIG_UF"));
            municipios.abre();
            const int m = municipios.localiza({QStringLiteral("COD_MUNI")}, {codigoMunicipio});
            if (m >= 0) {
                municipio = municipios.texto(m, u"NOM_MUNI");
            }
        }
    } catch (const Excecao&) {
        // a missing table: the file's own names
    }
    return uf + QLatin1Char('/') + municipio;
}

// The folder that takes a folder's content: the same code, in the same administration (null:
// direct) or the same institution.
using ChavePasta = QPair<const TNodo*, int>;

// Walks the tree by position, remembering the last institution node seen, so each folder below it
// is keyed to that institution. Folders not marked "I" are keyed to null, and consolidated ("C")
// folders are skipped. When two folders share an owner and a code, the first by position is kept.
QHash<ChavePasta, TPasta*> PastasPorDono(const TArvore& a) {
    QHash<ChavePasta, TPasta*> pastas;
    const TNodo* instituicao = nullptr;
    for (int p = 0; p < a.quantidade(); ++p) {
        const TNodo* n = a.nodo(p);
        if (n->tipo() == NodoInstituicao) {
            instituicao = n;
        }
        TPasta* pasta = a.pasta(p);
        if (pasta == nullptr || pasta->tipoPasta() == QLatin1String("C")) {
            continue;
        }
        const TNodo* dono = pasta->diretaIndireta() == QLatin1String("I") ? instituicao : nullptr;
        if (!pastas.contains({dono, pasta->codigo()})) {
            pastas.insert({dono, pasta->codigo()}, pasta);
        }
    }
    return pastas;
}

// `destino` takes the values of `origem` (none when null), as if typed.
void CopiaValores(const TPasta* origem, TPasta& destino) {
    // Complementary-information folders are cleared, then take every non-empty text of every
    // table. Column and row 0 are not copied.
    if (const TInfComplementares* inf = origem ? origem->infComplementares() : nullptr) {
        destino.limpaValores();
        for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
            for (int c = 1; c < inf->colunas(t); ++c) {
                for (int r = 1; r < inf->linhas(t); ++r) {
                    const QString texto = inf->texto(t, c, r);
                    if (!texto.isEmpty()) {
                        destino.defineTextoInfComp(t, c, r, texto);
                    }
                }
            }
        }
        return;
    }
    // The destination holds complementary information but the origin does not, so it is only
    // emptied.
    if (destino.infComplementares() != nullptr) {
        destino.limpaValores();
        return;
    }
    // There is nothing to copy. A loaded destination with values is cleared and its accumulators
    // recalculated; an unloaded one is left as it is.
    if (origem == nullptr || !origem->carregada() || !origem->temValores()) {
        if (destino.carregada() && destino.temValores()) {
            destino.limpaValores();
            destino.recalculaAcumuladores();
        }
        return;
    }
    // Only leaf rows are collected, keeping the origin's column and row indices. The cells are
    // then written in one batch after the destination is cleared, so any cell the origin leaves
    // empty ends up empty.
    std::vector<TPasta::CelulaLida> celulas;
    const TListaItem& itens = origem->itens();
    for (int r = 0; r < itens.quantidade(); ++r) {
        if (itens.temFilhos(r)) {
            continue;  // sums of their rows
        }
        for (int c = 0; c < origem->colunas().quantidade(); ++c) {
            const QString& texto = origem->celulaTexto(c, r);
            if (!texto.isEmpty()) {
                celulas.push_back({c, r, texto});
            }
        }
    }
    if (!destino.carregada()) {
        destino.carrega();
    }
    destino.limpaValores();
    destino.defineFolhasEmLote(celulas);
}

}  // namespace

// Every part is chosen.
PartesIncorporacao PartesIncorporacao::Todas() {
    return {true, true, true, true, true, true, true};
}

bool PartesIncorporacao::alguma() const {
    return receitaDireta || despesaDireta || deInstituicoes() || demonstrativo || limites;
}

// The general data and the direct-administration section are never read; only the selected parts'
// figures are.
SelecaoLeitura PartesIncorporacao::selecao() const {
    SelecaoLeitura s;
    s.dadosGerais = false;
    s.administracaoDireta = false;
    // Institutions are read only when at least one institution part is wanted.
    s.modoInstituicoes = deInstituicoes() ? 1 : 0;
    s.receitaDireta = receitaDireta;
    s.despesaDireta = despesaDireta;
    s.receitaInstituicoes = receitaIndireta;
    s.despesaInstituicoes = despesaIndireta;
    s.informacoesComplementares = complementares;
    s.demonstrativo = demonstrativo;
    s.limites = limites;
    return s;
}

Incorporacao::Incorporacao(Metadados& metadados, const PartesIncorporacao& partes)
    : partes_(partes), lida_(std::make_unique<Declaracao>(metadados)) {}
Incorporacao::Incorporacao(Incorporacao&&) noexcept = default;
Incorporacao& Incorporacao::operator=(Incorporacao&&) noexcept = default;
Incorporacao::~Incorporacao() = default;

Incorporacao LeIncorporacao(const Declaracao& aberta, const QByteArray& conteudo,
                            const QString& origem, const PartesIncorporacao& partes) {
    Metadados& md = aberta.metadados();
    const ArquivoConferido arquivo = ConfereArquivoDeclaracao(conteudo, md);
    const DadosGerais& g = aberta.gerais();
    // Refused when the state or the municipality differs; the message names the file's place from
    // the reference tables.
    if (arquivo.codigoUF != g.codigoUF || arquivo.codigoMunicipio != g.codigoMunicipio) {
        throw Excecao(QStringLiteral("Impossível incorporar os dados do arquivo selecionado, pois "
                                     "o arquivo pertence ao município %1.")
                          .arg(NomeMunicipio(md, arquivo)));
    }

    Incorporacao r(md, partes);
    Declaracao& lida = *r.lida_;
    // These settings are copied before ConstroiArvore, so the tree built for the file follows the
    // open declaration's options.
    lida.gerais().usaIndireta = aberta.gerais().usaIndireta;
    lida.gerais().balancoConsolidado = aberta.gerais().balancoConsolidado;
    // Always with the indirect administration, so the file's institutions are read even when
    // the open declaration cannot take them (then they are reported, not dropped silently).
    ConstroiArvore(lida, true);
    lida.arvore().defineAtualizacaoAutomatica(false);
    try {
        LeDeclaracao(lida, conteudo, origem, partes.selecao(), &r.ocorrencias_);
    } catch (const Excecao& e) {
        throw Excecao(QStringLiteral("Não foi possível incorporar o arquivo \"%1\".\r\n%2")
                          .arg(origem, e.mensagem()));
    }
    const TListaInstituicao& daArquivo = lida.instituicoes();
    // Without an indirect node, every institution in the file is reported as discarded. Otherwise,
    // only institutions with no name match become candidates for creation; name-matched ones take
    // their content in AplicaIncorporacao.
    const bool cabem = aberta.arvore().temNodoIndireta();
    for (int k = 0; k < daArquivo.quantidade(); ++k) {
        const TInstituicao* i = daArquivo.instituicao(k);
        if (!cabem) {
            r.ocorrencias_.descartado(
                QStringLiteral("instituição \"%1\"").arg(i->nome()),
                QStringLiteral("dados não incorporados: esta declaração não tem administração "
                               "indireta com balanço próprio"));
        } else if (aberta.instituicoes().localizaPorNome(i->nome()) < 0) {
            r.novas_.push_back({i});
        }
    }
    return r;
}

void DecideInstituicoes(Incorporacao& inc, NovasInstituicoes modo) {
    for (Incorporacao::Nova& n : inc.novas()) {
        if (modo == NovasInstituicoes::Perguntar) {
            const Resposta resposta =
                PerguntaInstituicaoNova(n.daArquivo->nome(), n.daArquivo->cnpj());
            if (resposta == Resposta::SimParaTodos) {
                modo = NovasInstituicoes::Todas;
            } else if (resposta == Resposta::NaoParaTodos) {
                modo = NovasInstituicoes::Nenhuma;
            }
            n.incorpora = resposta == Resposta::Sim || resposta == Resposta::SimParaTodos;
        } else {
            n.incorpora = modo == NovasInstituicoes::Todas;
        }
    }
}

void AplicaIncorporacao(Declaracao& d, const Incorporacao& inc) {
    // All the changes below are grouped into one step named for the incorporation.
    AlteracaoEmLote passo(d, QStringLiteral("incorporação de dados"));
    const PartesIncorporacao& partes = inc.partes();
    const Declaracao& lida = inc.lida();
    TArvore& a = d.arvore();
    a.defineAtualizacaoAutomatica(false);

    // The file's institutions, by the declaration's institution that takes their content.
    QHash<const TNodo*, const TNodo*> fonteDe;
    // New institutions are mapped first, then existing ones by name. The contains check keeps the
    // first mapping, so a just-created institution is not remapped. When InsereInstituicao returns
    // null, nothing is mapped for that institution.
    const ContextoInstituicoes contexto = d.contextoInstituicoes();
    for (const Incorporacao::Nova& n : inc.novas()) {
        if (!n.incorpora) {
            continue;
        }
        auto nova = std::make_unique<TInstituicao>();
        nova->atribui(*n.daArquivo);
        nova->defineNivel(n.daArquivo->nivel());
        if (const TInstituicao* criada = InsereInstituicao(contexto, std::move(nova))) {
            fonteDe.insert(criada, n.daArquivo);
        }
    }
    const TListaInstituicao& daArquivo = lida.instituicoes();
    for (int k = 0; k < daArquivo.quantidade(); ++k) {
        const TInstituicao* i = daArquivo.instituicao(k);
        const int aqui = d.instituicoes().localizaPorNome(i->nome());
        if (aqui >= 0 && !fonteDe.contains(d.instituicoes().instituicao(aqui))) {
            fonteDe.insert(d.instituicoes().instituicao(aqui), i);
        }
    }

    const QHash<ChavePasta, TPasta*> origens = PastasPorDono(lida.arvore());
    const TNodo* instituicao = nullptr;
    // Institution tracking matches PastasPorDono. A folder below institution X therefore looks up
    // the file's folder with owner fonteDe[X] and the same code, while non-"I" folders use the
    // null owner.
    for (int p = 0; p < a.quantidade(); ++p) {
        const TNodo* n = a.nodo(p);
        if (n->tipo() == NodoInstituicao) {
            instituicao = n;
        }
        TPasta* pasta = a.pasta(p);
        if (pasta == nullptr) {
            continue;
        }
        const QString& marca = pasta->diretaIndireta();
        const bool receita = pasta->despesaReceita() == QLatin1String("R");
        const bool complementar = pasta->tipoPasta() == QLatin1String("I");
        const TNodo* fonte = nullptr;  // the file's owner of the folder's counterpart
        bool toma = false;
        // Direct folders: complementary ones follow complementares, and others must be data-entry
        // types matching the receipt or expense flag. Indirect non-complementary folders also need
        // a mapped institution. Unmarked, non-consolidated folders use the indirect receipt and
        // expense flags.
        if (marca == QLatin1String("D")) {
            toma = complementar ? partes.complementares
                                : TipoDigitado(pasta->tipoPasta()) &&
                                      (receita ? partes.receitaDireta : partes.despesaDireta);
        } else if (marca == QLatin1String("I")) {
            fonte = fonteDe.value(instituicao);
            if (complementar) {
                toma = partes.complementares;  // emptied when the file lacks the institution
            } else {
                toma = fonte != nullptr && TipoDigitado(pasta->tipoPasta()) &&
                       (receita ? partes.receitaIndireta : partes.despesaIndireta);
            }
        } else if (pasta->tipoPasta() != QLatin1String("C")) {
            toma = complementar ? partes.complementares
                                : TipoDigitado(pasta->tipoPasta()) &&
                                      (receita ? partes.receitaIndireta : partes.despesaIndireta);
        }
        if (!toma) {
            continue;
        }
        // An "I" folder whose institution has no source copies from null and is emptied. When the
        // file has no folder for the key, value() also gives null, so the folder is cleared as
        // well.
        const bool semFonte = marca == QLatin1String("I") && fonte == nullptr;
        CopiaValores(semFonte ? nullptr : origens.value({fonte, pasta->codigo()}), *pasta);
    }

    TDemonstrativoFuncao& dem = d.demonstrativo();
    if (partes.demonstrativo) {
        // Only rows before LinhaTotal are copied as typed; calcula below recomputes the computed
        // lines even when the statement part is not chosen.
        for (int r = 1; r < TDemonstrativoFuncao::LinhaTotal; ++r) {
            for (int c = 0; c < TDemonstrativoFuncao::Colunas; ++c) {
                dem.defineTexto(c, r, lida.demonstrativo().texto(c, r));
            }
        }
    }
    // Its computed lines follow the spreadsheets as they now are.
    dem.calcula(a);
    if (partes.limites) {
        d.gerais().limites = lida.gerais().limites;
    }
    // The tree's own changed flag is reset and automatic updates are turned back on, while
    // marcaAlteracao records the change on the declaration.
    a.defineAlterada(false);
    a.defineAtualizacaoAutomatica(true);
    d.marcaAlteracao();
}

bool IncorporaDados(Declaracao& d, const EscolhePartes& escolhePartes) {
    InteracaoUsuario& ui = Interacao();
    // Offers a way out when unsaved data could be mixed with the incorporated data.
    if (d.dadosAlterados() &&
        !ui.confirma(QStringLiteral("Há dados não salvos. É aconselhável que você salve seus "
                                    "dados antes de executar esta ação. Deseja continuar sem "
                                    "salvar?"))) {
        return false;
    }
    // The dialog starts in the folder of the current file, when there is one.
    const QString arquivo = ui.escolheArquivoAbrir(
        QStringLiteral("Incorporar dados"),
        d.arquivoAtual().isEmpty() ? QString() : QFileInfo(d.arquivoAtual()).absolutePath(),
        QStringLiteral("Arquivos do TAVRO (*.xml)"));
    if (arquivo.isEmpty()) {
        return false;
    }
    const std::optional<PartesIncorporacao> partes = escolhePartes();
    if (!partes) {
        return false;
    }
    std::optional<Incorporacao> incorporacao;
    // Only reading happens inside the try, so an error is shown and the declaration stays
    // untouched.
    try {
        StatusAberto status(QStringLiteral("Lendo o arquivo a incorporar..."));
        incorporacao.emplace(LeIncorporacao(d, LeArquivoEntrada(arquivo), arquivo, *partes));
    } catch (const Excecao& e) {
        ui.erro(e.mensagem());
        return false;
    }
    // Questions are asked after the whole file has been read and before any change is made.
    DecideInstituicoes(*incorporacao, NovasInstituicoes::Perguntar);
    {
        StatusAberto status(QStringLiteral("Incorporando dados..."));
        AplicaIncorporacao(d, *incorporacao);
    }
    // The reading occurrences are reported before the fixed notice about duplicated institutions.
    AvisaOcorrencias(incorporacao->ocorrencias(), arquivo);
    TMensagemUsuario aviso;
    aviso.texto = TextoIncorporados;
    aviso.ofereceEscolha = false;
    aviso.ExibeMensagem();
    return true;
}

}  // namespace tavro
