/*
 * Holds one declaration: its general data, the education-function demonstrative, the institution
 * list and the folder tree, together with an undo history built from snapshots. Edits come in
 * through marcaAlteracao or through the journal's completion callback, and both reach conclui.
 * conclui compares the current state with the last registered snapshot and pushes the difference
 * as a PassoHistorico. desfaz and refaz replay a step through aplica, which suppresses change
 * marking while it works and then re-registers the snapshot, so the replay is not recorded again.
 * Municipality reference data can be loaded ahead on a background thread and is picked up only if
 * the chosen state and municipality still match.
 */
#include "declaration/Declaracao.h"

#include "model/InfComplementares.h"
#include "model/Pasta.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

namespace tavro {

namespace {

// Walks the free rows from first to last inclusive, and each row's columns left to right. With
// three free rows and four columns it yields 12 texts. DefineCelulasLivres relies on this same
// order.
std::vector<QString> CelulasLivres(const TDemonstrativoFuncao& d) {
    std::vector<QString> textos;
    textos.reserve(
        (TDemonstrativoFuncao::UltimaLinhaLivre - TDemonstrativoFuncao::PrimeiraLinhaLivre + 1) *
        TDemonstrativoFuncao::Colunas);
    for (int r = TDemonstrativoFuncao::PrimeiraLinhaLivre;
         r <= TDemonstrativoFuncao::UltimaLinhaLivre; ++r) {
        for (int c = 0; c < TDemonstrativoFuncao::Colunas; ++c) {
            textos.push_back(d.texto(c, r));
        }
    }
    return textos;
}

// Texts are written back in CelulasLivres order. A shorter vector leaves the remaining cells
// untouched, and totals are recomputed afterwards in every case.
void DefineCelulasLivres(TDemonstrativoFuncao& d, const std::vector<QString>& textos) {
    size_t i = 0;
    for (int r = TDemonstrativoFuncao::PrimeiraLinhaLivre;
         r <= TDemonstrativoFuncao::UltimaLinhaLivre; ++r) {
        for (int c = 0; c < TDemonstrativoFuncao::Colunas && i < textos.size(); ++c) {
            d.defineTexto(c, r, textos[i++]);
        }
    }
    d.calculaTotais();
}

// The snapshot keeps list order, because a vector index here becomes the list position an
// institution returns to.
std::vector<DadosInstituicaoPasso> DadosInstituicoes(const TListaInstituicao& lista) {
    std::vector<DadosInstituicaoPasso> dados;
    dados.reserve(static_cast<size_t>(lista.quantidade()));
    for (int i = 0; i < lista.quantidade(); ++i) {
        const TInstituicao* inst = lista.instituicao(i);
        dados.push_back({inst->id(), inst->nome(), inst->cnpj(), inst->responsavel(),
                         inst->telefone(), inst->email()});
    }
    return dados;
}

// Linear search by id that returns null when the id is absent. The pointer stays valid only while
// the vector is unchanged.
const DadosInstituicaoPasso* ProcuraDados(const std::vector<DadosInstituicaoPasso>& dados,
                                          std::uint64_t id) {
    const auto it =
        std::find_if(dados.begin(), dados.end(), [id](const auto& d) { return d.id == id; });
    return it == dados.end() ? nullptr : &*it;
}

// What a detached branch weighs against the history's limit: every cell its folders hold.
size_t CelulasDoRamo(const RamoArvore& ramo) {
    size_t celulas = 0;
    for (const auto& nodo : ramo.nodos) {
        ++celulas;
        if (const TPasta* p = nodo->comoPasta()) {
            for (const GradeTexto* g : {&p->grade(), &p->gradeAnterior()}) {
                celulas += static_cast<size_t>(g->linhas()) * static_cast<size_t>(g->colunas());
            }
            if (const TInfComplementares* inf = p->infComplementares()) {
                for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
                    celulas +=
                        static_cast<size_t>(inf->linhas(t)) * static_cast<size_t>(inf->colunas(t));
                }
            }
        }
    }
    return celulas;
}

// Only branches stored in the step weigh. An addition carries an empty branch until an undo
// detaches one into it, which is why aplica reweighs the step.
size_t CelulasDosRamos(const PassoHistorico& passo) {
    size_t celulas = 0;
    for (const InstituicaoPasso& i : passo.inclusoes) {
        celulas += CelulasDoRamo(i.ramo);
    }
    return celulas;
}

// Every field of the general data, so that a change of one field alone is recognised: typing on
// in that field joins the same undo step.
#define CAMPO(m) [](const DadosGerais& a, const DadosGerais& b) { return a.m == b.m; }
using ComparaCampo = bool (*)(const DadosGerais&, const DadosGerais&);
// The array position is the index that CampoAlterado returns and that is stored as campoGerais. A
// DadosGerais field left out of this array would make a change to it alone yield -1.
const auto CamposGerais = std::to_array<ComparaCampo>({CAMPO(codigoUF),
                                                       CAMPO(siglaUF),
                                                       CAMPO(nomeUF),
                                                       CAMPO(codigoMunicipio),
                                                       CAMPO(nomeMunicipio),
                                                       CAMPO(usaIndireta),
                                                       CAMPO(balancoConsolidado),
                                                       CAMPO(responsavelReceita.nome),
                                                       CAMPO(responsavelReceita.cpf),
                                                       CAMPO(responsavelReceita.cnpj),
                                                       CAMPO(responsavelReceita.telefone),
                                                       CAMPO(responsavelReceita.email),
                                                       CAMPO(responsavelDespesa.nome),
                                                       CAMPO(responsavelDespesa.cpf),
                                                       CAMPO(responsavelDespesa.cnpj),
                                                       CAMPO(responsavelDespesa.telefone),
                                                       CAMPO(responsavelDespesa.email),
                                                       CAMPO(administracaoDireta.nome),
                                                       CAMPO(administracaoDireta.email),
                                                       CAMPO(administracaoDireta.responsavel),
                                                       CAMPO(administracaoDireta.cnpj),
                                                       CAMPO(administracaoDireta.telefone),
                                                       CAMPO(receita.previsaoAtualizada),
                                                       CAMPO(receita.receitaRealizada),
                                                       CAMPO(receita.receitaOrcada),
                                                       CAMPO(despesa.dotacaoAtualizada),
                                                       CAMPO(despesa.despesaEmpenhada),
                                                       CAMPO(despesa.despesaLiquidada),
                                                       CAMPO(despesa.despesaPaga),
                                                       CAMPO(despesa.despesaOrcada),
                                                       CAMPO(numeroReciboAnoAnterior),
                                                       CAMPO(limites.opcao),
                                                       CAMPO(limites.texto),
                                                       CAMPO(limites.nome),
                                                       CAMPO(limites.cpf),
                                                       CAMPO(limites.telefone),
                                                       CAMPO(limites.cargo)});
#undef CAMPO

// The one field that differs, or -1 when none or several do.
int CampoAlterado(const DadosGerais& a, const DadosGerais& b) {
    // Returns early at the second differing field. If only limites.texto differs, the result is
    // 32; if limites.nome and limites.cpf both differ, it is -1.
    int campo = -1;
    for (size_t i = 0; i < CamposGerais.size(); ++i) {
        if (!CamposGerais[i](a, b)) {
            if (campo >= 0) {
                return -1;
            }
            campo = static_cast<int>(i);
        }
    }
    return campo;
}

}  // namespace

Declaracao::Declaracao(Metadados& metadados, QObject* parent)
    : QObject(parent), metadados_(metadados), arvore_(metadados.classes) {
    // The tree starts empty for the metadata's year and period. It reports cell edits to the
    // journal, and each finished journal entry becomes a step through conclui.
    arvore_.reinicia(metadados.ano, metadados.periodo);
    arvore_.defineDiario(&diario_);
    diario_.defineConclusao([this](const QString& nome, std::vector<AlteracaoCelula> celulas,
                                   std::vector<AlteracaoGrades> grades) {
        conclui(nome, std::move(celulas), std::move(grades));
    });
    demonstrativo_.aoEditar = [this] { marcaAlteracao(); };
}

Declaracao::~Declaracao() {
    // Waits for any background load, which uses the metadata's tables, and detaches the journal so
    // the tree no longer reports to it.
    descartaDadosAntecipados();
    arvore_.defineDiario(nullptr);
}

ContextoInstituicoes Declaracao::contextoInstituicoes() {
    ContextoInstituicoes contexto{arvore_, instituicoes_, [this] { marcaAlteracao(); },
                                  notificacaoPastas()};
    // The step that records the deletion keeps the branch, so that undo puts it back; without
    // recording (asked when the deletion happens: a page keeps its context) it is freed here.
    contexto.guardaRamo = [this](RamoArvore ramo) {
        // Detached branches wait here until the next conclui hands them to registraInstituicoes. A
        // branch that is not claimed there is freed.
        if (diario_.ligado() && !ramo.vazio()) {
            ramosSoltos_.push_back(std::move(ramo));
        }
    };
    return contexto;
}

TArvore::NotificacaoPasta Declaracao::notificacaoPastas() {
    // Any folder notification simply counts as a change of the declaration.
    return [this](TPasta&) { marcaAlteracao(); };
}

void Declaracao::carregaDadosMunicipio() {
    // A background load for the same state and municipality is left for concluiDadosMunicipio. One
    // for another municipality is waited on and dropped, and the data are then read synchronously
    // on this thread.
    if (antecipados_ && antecipados_->codigoUF == gerais_.codigoUF &&
        antecipados_->codigoMunicipio == gerais_.codigoMunicipio) {
        return;  // concluiDadosMunicipio takes them
    }
    descartaDadosAntecipados();
    municipio_ = CarregaDadosMunicipio(metadados_.geral, gerais_.codigoUF, gerais_.codigoMunicipio);
}

void Declaracao::antecipaDadosMunicipio(int codigoUF, int codigoMunicipio,
                                        std::function<void()> antes) {
    // Only one load is ahead at a time, so an earlier one is waited on and dropped first.
    descartaDadosAntecipados();
    // A non-empty antes always starts a thread, even when the metadata already hold the figures.
    if (!antes && metadados_.geral.dadosMunicipioLidos(codigoUF, codigoMunicipio) != nullptr) {
        return;  // kept by the metadata: reading them is instant
    }
    // Until the future is ready that thread alone touches the three reference tables and the
    // figures the metadata keep (and what `antes` touches).
    TdtmGeral& geral = metadados_.geral;
    // geral is captured by reference, so the metadata must outlive the future. std::launch::async
    // starts the work on a new thread at once.
    antecipados_ = DadosAntecipados{
        codigoUF, codigoMunicipio,
        std::async(std::launch::async,
                   [&geral, codigoUF, codigoMunicipio, antes = std::move(antes)] {
                       if (antes) {
                           antes();
                       }
                       return CarregaDadosMunicipio(geral, codigoUF, codigoMunicipio);
                   })};
}

void Declaracao::concluiDadosMunicipio() {
    // With nothing ahead, municipio_ is left as it was. A load for a municipality no longer chosen
    // is dropped.
    if (!antecipados_ || antecipados_->codigoUF != gerais_.codigoUF ||
        antecipados_->codigoMunicipio != gerais_.codigoMunicipio) {
        descartaDadosAntecipados();
        return;
    }
    std::future<TDadosMunicipio> dados = std::move(antecipados_->dados);
    // The slot is cleared before get, so it is already empty if get rethrows what the thread
    // raised.
    antecipados_.reset();
    municipio_ = dados.get();
}

// wait rather than get leaves any exception inside the future, where it is discarded with it.
void Declaracao::descartaDadosAntecipados() {
    if (antecipados_) {
        // What it raised belongs to figures nobody asked for.
        antecipados_->dados.wait();
        antecipados_.reset();
    }
}

void Declaracao::marcaAlteracao() {
    // Changes made while aplica replays a step must not be recorded as new steps.
    if (aplicando_) {
        return;
    }
    if (diario_.ligado()) {
        if (diario_.aberto()) {
            // The typed edit or bulk change records everything when it ends.
            marcadaDuranteDiario_ = true;
            return;
        }
        // With the journal on but no entry open, the change is recorded immediately as an unnamed
        // step.
        conclui(QString(), {}, {});
        return;
    }
    // With the journal off, only the unsaved-changes flag is set.
    defineDadosAlterados(true);
}

// Builds a step from the difference between the registered snapshot and the current state. marcada
// is true for an unnamed call from marcaAlteracao or when a mark was deferred during the journal
// entry. An entry that arrives with a name and no deferred mark only records what it carries.
void Declaracao::conclui(const QString& nome, std::vector<AlteracaoCelula> celulas,
                         std::vector<AlteracaoGrades> grades) {
    const bool marcada = std::exchange(marcadaDuranteDiario_, false) || nome.isEmpty();
    PassoHistorico passo;
    passo.nome = nome;
    passo.celulas = std::move(celulas);
    passo.grades = std::move(grades);
    if (gerais_ != geraisRegistrados_) {
        passo.geraisAntes = geraisRegistrados_;
        passo.geraisDepois = gerais_;
        // campoGerais is set only for a pure, unnamed general-data change with no cell edits.
        if (passo.celulas.empty() && passo.grades.empty() && nome.isEmpty()) {
            passo.campoGerais = CampoAlterado(geraisRegistrados_, gerais_);
        }
    }
    std::vector<QString> livres = CelulasLivres(demonstrativo_);
    if (livres != demonstrativoRegistrado_) {
        passo.demonstrativoAntes = demonstrativoRegistrado_;
        passo.demonstrativoDepois = livres;
    }
    const std::vector<DadosInstituicaoPasso> anteriores =
        std::exchange(instituicoesRegistradas_, DadosInstituicoes(instituicoes_));
    const bool semRegistro = registraInstituicoes(passo, anteriores, instituicoesRegistradas_);
    if (semRegistro) {
        // An institution went without its branch: the earlier steps stay, but the file's
        // state is out of reach.
        historico_.perdeLimpo();
    }
    if (passo.vazio()) {
        // A change was marked that left nothing to record (a view telling again of an edit
        // already recorded), or an institution went that no step can bring back: as before
        // undo existed, the mark sets DadosAlterados.
        if (marcada || semRegistro) {
            defineDadosAlterados(true);
            Q_EMIT historicoMudou();
        }
        return;
    }
    // A step that also adds, removes or edits institutions is not treated as typing in a single
    // field.
    if (!passo.inclusoes.empty() || !passo.instituicoesAntes.empty()) {
        passo.campoGerais = -1;
    }
    if (passo.nome.isEmpty()) {
        if (passo.inclusoes.size() == 1) {
            const InstituicaoPasso& i = passo.inclusoes.front();
            // A removed institution is no longer in the current list, so its name comes from
            // anteriores. If the id is not found, the name is left blank.
            const DadosInstituicaoPasso* dados =
                ProcuraDados(i.adicionada ? instituicoesRegistradas_ : anteriores, i.id);
            passo.nome = (i.adicionada ? QStringLiteral("inclusão da instituição %1")
                                       : QStringLiteral("exclusão da instituição %1"))
                             .arg(dados ? dados->nome : QString());
        } else if (!passo.inclusoes.empty()) {
            passo.nome = QStringLiteral("alteração das instituições");
        } else if (!passo.instituicoesAntes.empty()) {
            passo.nome = QStringLiteral("alteração da instituição %1")
                             .arg(passo.instituicoesAntes.front().nome);
        } else if (!passo.demonstrativoAntes.empty() && !passo.geraisAntes) {
            passo.nome = QStringLiteral("digitação no demonstrativo da função educação");
        } else {
            passo.nome = QStringLiteral("alteração dos dados gerais");
        }
    }
    // The snapshot advances only when a step is pushed. The unsaved-changes flag then follows
    // whether the history stands at its clean point.
    geraisRegistrados_ = gerais_;
    demonstrativoRegistrado_ = std::move(livres);
    historico_.empilha(std::move(passo));
    defineDadosAlterados(!historico_.limpo());
    Q_EMIT historicoMudou();
}

// Pairs earlier and current institution snapshots by id. One present in both with different data
// records before and after data. One that vanished becomes a removal holding its detached branch,
// or sets the returned flag if no branch was kept. Ids new in the current list become additions.
// Removals come first in earlier-list order, then additions in current order.
bool Declaracao::registraInstituicoes(PassoHistorico& passo,
                                      const std::vector<DadosInstituicaoPasso>& anteriores,
                                      const std::vector<DadosInstituicaoPasso>& atuais) {
    std::vector<RamoArvore> soltos = std::move(ramosSoltos_);
    // A moved-from vector is valid but unspecified, so it is cleared explicitly to start empty.
    ramosSoltos_.clear();
    bool semRegistro = false;
    for (size_t k = 0; k < anteriores.size(); ++k) {
        const DadosInstituicaoPasso& antes = anteriores[k];
        if (const DadosInstituicaoPasso* depois = ProcuraDados(atuais, antes.id)) {
            if (!(antes == *depois)) {
                passo.instituicoesAntes.push_back(antes);
                passo.instituicoesDepois.push_back(*depois);
            }
            continue;
        }
        const auto ramo = std::find_if(soltos.begin(), soltos.end(), [&](const RamoArvore& r) {
            return r.raiz()->id() == antes.id;
        });
        if (ramo == soltos.end()) {
            semRegistro = true;  // freed with its folders: nothing to put back
            continue;
        }
        // k is the position in the earlier list, which recoloca uses to put the institution back
        // in the same place.
        passo.inclusoes.push_back({antes.id, false, static_cast<int>(k), std::move(*ramo)});
        soltos.erase(ramo);
    }
    for (size_t k = 0; k < atuais.size(); ++k) {
        if (!ProcuraDados(anteriores, atuais[k].id)) {
            passo.inclusoes.push_back({atuais[k].id, true, static_cast<int>(k), {}});
        }
    }
    passo.pesoRamos = CelulasDosRamos(passo);
    return semRegistro;
}

// This baseline is what conclui compares against. It must be taken after any change that should
// not become a step.
void Declaracao::registraEstado() {
    geraisRegistrados_ = gerais_;
    demonstrativoRegistrado_ = CelulasLivres(demonstrativo_);
    instituicoesRegistradas_ = DadosInstituicoes(instituicoes_);
}

void Declaracao::reiniciaHistorico() {
    // Turns the journal on, drops pending marks and branches, and empties the history. esvazia
    // receives whether the declaration currently has no unsaved changes, and the current state
    // becomes the baseline.
    diario_.liga(true);
    marcadaDuranteDiario_ = false;
    ramosSoltos_.clear();
    historico_.esvazia(!dadosAlterados_);
    registraEstado();
    Q_EMIT historicoMudou();
}

void Declaracao::aplicaCelulas(const PassoHistorico& passo, bool depois) {
    if (passo.celulas.empty() && passo.grades.empty()) {
        return;
    }
    // Steps name folders by id, so a lookup is rebuilt over the whole tree, because folder
    // pointers may have changed since recording.
    std::unordered_map<std::uint64_t, TPasta*> pastas;
    for (int i = 0; i < arvore_.quantidade(); ++i) {
        if (TPasta* p = arvore_.pasta(i)) {
            pastas.emplace(p->id(), p);
        }
    }
    std::vector<TPasta*> tocadas;
    for (const AlteracaoCelula& a : passo.celulas) {
        // A folder out of the tree (its institution removed) has nothing to restore.
        const auto it = pastas.find(a.pasta);
        if (it == pastas.end()) {
            continue;
        }
        // Skipping consecutive repeats is only a cheap prefilter. The sort and unique below make
        // each folder appear once.
        if (tocadas.empty() || tocadas.back() != it->second) {
            tocadas.push_back(it->second);
        }
        it->second->restauraCelula(a.grade, a.coluna, a.linha, depois ? a.depois : a.antes);
    }
    for (const AlteracaoGrades& a : passo.grades) {
        const auto it = pastas.find(a.pasta);
        if (it == pastas.end()) {
            continue;
        }
        tocadas.push_back(it->second);
        const DiarioCelulas::Grades& g = depois ? a.depois : a.antes;
        // Grid row 0 is never restored; grid row l takes stored row l − 1. With g.linhas 3, rows 1
        // and 2 take stored rows 0 and 1.
        for (int l = 1; l < g.linhas; ++l) {
            for (int c = 0; c < g.colunas; ++c) {
                it->second->restauraCelula(static_cast<std::int8_t>(GradeCelula::Valores), c, l,
                                           g.valores.celula(c, l - 1));
                it->second->restauraCelula(static_cast<std::int8_t>(GradeCelula::Anteriores), c, l,
                                           g.anteriores.celula(c, l - 1));
            }
        }
    }
    std::sort(tocadas.begin(), tocadas.end());
    tocadas.erase(std::unique(tocadas.begin(), tocadas.end()), tocadas.end());
    // Each touched folder finishes its restoration exactly once, after all of its cells are
    // written.
    for (TPasta* p : tocadas) {
        p->concluiRestauracao();
    }
}

void Declaracao::aplicaDadosInstituicoes(const PassoHistorico& passo, bool depois) {
    const auto& dados = depois ? passo.instituicoesDepois : passo.instituicoesAntes;
    for (const DadosInstituicaoPasso& i : dados) {
        // Matches by id and overwrites the five recorded fields of the institution in the list.
        for (int k = 0; k < instituicoes_.quantidade(); ++k) {
            TInstituicao* inst = instituicoes_.instituicao(k);
            if (inst->id() == i.id) {
                inst->defineNome(i.nome);
                inst->defineCnpj(i.cnpj);
                inst->defineResponsavel(i.responsavel);
                inst->defineTelefone(i.telefone);
                inst->defineEmail(i.email);
            }
        }
    }
    if (!dados.empty()) {
        instituicoes_.notificaAlteracao();
        arvore_.atualizaVisao();
    }
}

TInstituicao* Declaracao::recoloca(InstituicaoPasso& instituicao) {
    // The stored branch's root is the institution itself. An empty branch, or a tree without the
    // indirect-administration node, means nothing is put back.
    auto* inst = static_cast<TInstituicao*>(instituicao.ramo.raiz());
    if (!inst || !arvore_.temNodoIndireta()) {
        return nullptr;
    }
    // Branches stand in list order right before the demonstrative: the institution that now
    // holds the list place goes after the one coming back.
    const TInstituicao* seguinte = instituicoes_.instituicao(instituicao.posicaoLista);
    const int posicao = seguinte ? arvore_.posicao(seguinte) : arvore_.posicaoDemonstrativo();
    arvore_.reinsere(posicao, std::move(instituicao.ramo));
    instituicao.ramo = {};
    instituicoes_.insere(instituicao.posicaoLista, inst);
    return inst;
}

void Declaracao::retira(InstituicaoPasso& instituicao) {
    for (int k = 0; k < instituicoes_.quantidade(); ++k) {
        TInstituicao* inst = instituicoes_.instituicao(k);
        if (inst->id() == instituicao.id) {
            instituicoes_.exclui(k);
            // The detached branch is stored in the step, so the opposite replay can put it back.
            instituicao.ramo = arvore_.destaca(arvore_.posicao(inst));
            return;
        }
    }
}

void Declaracao::aplica(PassoHistorico& passo, bool depois) {
    aplicando_ = true;
    // Undo brings back what the step removed before the cells it changed, and takes away what
    // it added after them; redo the other way round. Institutions come back in list order.
    const TNodo* voltou = nullptr;
    bool saiu = false;
    // Institutions come back in ascending recorded positions. A, B, C, D with B (1) and D (3)
    // removed leaves A, C; B at 1 gives A, B, C, then D at 3 gives A, B, C, D.
    for (InstituicaoPasso& i : passo.inclusoes) {
        if (i.adicionada == depois) {
            if (const TInstituicao* inst = recoloca(i)) {
                voltou = inst;
            }
        }
    }
    aplicaCelulas(passo, depois);
    if (passo.geraisAntes) {
        gerais_ = depois ? *passo.geraisDepois : *passo.geraisAntes;
    }
    if (!passo.demonstrativoAntes.empty()) {
        DefineCelulasLivres(demonstrativo_,
                            depois ? passo.demonstrativoDepois : passo.demonstrativoAntes);
    }
    aplicaDadosInstituicoes(passo, depois);
    // Institutions to take away are removed in reverse recording order.
    for (auto i = passo.inclusoes.rbegin(); i != passo.inclusoes.rend(); ++i) {
        if (i->adicionada != depois) {
            retira(*i);
            saiu = true;
        }
    }
    if (!passo.inclusoes.empty()) {
        // Branches have moved between the tree and the step, so the step's weight in the history
        // is updated.
        historico_.repesa(passo, CelulasDosRamos(passo));
        if (saiu) {
            // After a removal the indirect-administration node is selected; otherwise the last
            // institution that came back is.
            arvore_.seleciona(arvore_.nodo(arvore_.posicaoIndireta()));
        } else if (voltou) {
            arvore_.seleciona(voltou);
        }
    }
    // The snapshot is re-registered after the replay, so the next conclui does not record the
    // restored state as a new change.
    registraEstado();
    aplicando_ = false;
    defineDadosAlterados(!historico_.limpo());
    Q_EMIT historicoMudou();
    Q_EMIT historicoAplicado();
}

bool Declaracao::desfaz() {
    // Undo is refused while a journal entry, such as a typed edit, is still open.
    if (diario_.aberto()) {
        return false;
    }
    PassoHistorico* passo = historico_.recua();
    // recua gives null at the oldest step, and nothing changes then.
    if (!passo) {
        return false;
    }
    aplica(*passo, false);
    return true;
}

bool Declaracao::refaz() {
    if (diario_.aberto()) {
        return false;
    }
    // The same rule as desfaz, moving forward through the history.
    PassoHistorico* passo = historico_.avanca();
    if (!passo) {
        return false;
    }
    aplica(*passo, true);
    return true;
}

void Declaracao::defineDadosAlterados(bool alterados) {
    // Clearing the flag marks the history's current position as clean. dadosAlteradosMudou fires
    // only on a real change of the flag, while mudou fires on every call.
    if (!alterados) {
        historico_.marcaLimpo();
    }
    const bool mudouFlag = alterados != dadosAlterados_;
    dadosAlterados_ = alterados;
    if (mudouFlag) {
        Q_EMIT dadosAlteradosMudou(alterados);
    }
    Q_EMIT mudou();
}

void Declaracao::defineArquivoAtual(const QString& caminho) {
    // Only the path is recorded and mudou emitted; no file is read or written here.
    arquivoAtual_ = caminho;
    Q_EMIT mudou();
}

}  // namespace tavro
