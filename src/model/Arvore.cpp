/*
 * Holds the declaration tree as a flat list of owned nodes in display order, where each node's
 * level gives its depth and its descendants are the run of deeper nodes right after it. Three
 * landmark positions (indirect administration, the education statement, the limits or
 * responsibility node) and pointers to the consolidated receipt and expense folders are kept in
 * step by registraEntrada on every entry and tiraUm on every exit. Structural changes set the
 * changed flag and, while automatic update is on, send Reconstruir to the observers, which are
 * called from a copy of their list. reinicia must come before constroiEsqueleto, which reads the
 * year it sets.
 */
#include "model/Arvore.h"

#include "base/Log.h"
#include "model/Metadados.h"
#include "model/Pasta.h"

#include <algorithm>

namespace tavro {

namespace {

// Matched against the letter, year and period in carregaPastas, in that order.
const QStringList CamposPastas = {QStringLiteral("IDN_DIRE_INDI"), QStringLiteral("NUM_ANO"),
                                  QStringLiteral("NUM_PERI")};

}  // namespace

TArvore::TArvore(TdtmClassesCDS& metadados)
    : metadados_(metadados), fabrica_([] { return std::make_unique<TPasta>(); }) {}

TArvore::~TArvore() {
    // Observers hear Destruida while the nodes still exist.
    notifica({EventoArvore::Destruida});
    // Folders tell the tree about their values while they go; they must not find it half gone.
    observadores_.clear();
    nodos_.clear();
}

void TArvore::reinicia(int ano, int periodo) {
    nodos_.clear();
    // Every recorded position goes back to 0 and the consolidated pointers are cleared; the year
    // and period set here are read by constroiEsqueleto and carregaPastas.
    posIndireta_ = posDemonstrativo_ = posLimites_ = 0;
    consolidadaReceita_ = consolidadaDespesa_ = nullptr;
    atualizaVisao();
    ano_ = ano;
    periodo_ = periodo;
}

void TArvore::constroiEsqueleto(bool comIndireta) {
    // Each adiciona shifts recorded positions at or after the new node, so a landmark position is
    // assigned after its adiciona returns; with the indirect node the list ends as 0 Dados Gerais,
    // 1 Direta, 2 Indireta, 3 Demonstrativo, 4 the limits or responsibility node.
    adiciona(std::make_unique<TNodo>(NodoDadosGerais, QStringLiteral("Dados Gerais"), 0));
    adiciona(std::make_unique<TNodo>(NodoAdministracaoDireta,
                                     QStringLiteral("Administração Direta"), 1));
    if (comIndireta) {
        posIndireta_ = adiciona(std::make_unique<TNodo>(
            NodoAdministracaoIndireta, QStringLiteral("Administração Indireta"), 1));
    }
    posDemonstrativo_ = adiciona(std::make_unique<TNodo>(
        NodoDemonstrativo,
        QStringLiteral("Demonstrativo da Função Educação (Administração Direta e Indireta)"), 1));
    if (!comIndireta) {
        // Without the indirect node its position is the Demonstrativo's, the place
        // insereNodoIndireta later inserts at, just before the Demonstrativo.
        posIndireta_ = posDemonstrativo_;
    }
    // Years before 2009 end with the limits justification, later ones with the declaration of
    // responsibility; either is recorded in posLimites_.
    posLimites_ =
        ano_ < 2009
            ? adiciona(std::make_unique<TNodo>(
                  NodoJustificativaLimites,
                  QStringLiteral("Justificativa para o Cumprimento dos Limites Constitucionais"),
                  1))
            : adiciona(std::make_unique<TNodo>(NodoDeclaracaoResponsabilidade,
                                               QStringLiteral("Declaração de Responsabilidade"),
                                               1));
    atualizaVisao();
}

void TArvore::insereNodoIndireta() {
    const int posicao = posIndireta_;
    const int usada =
        insere(posicao, std::make_unique<TNodo>(NodoAdministracaoIndireta,
                                                QStringLiteral("Administração Indireta"), 1));
    // Inserting at the old position shifted posIndireta_ past it, so the returned position is
    // stored back.
    if (usada >= 0) {
        posIndireta_ = usada;
    }
}

int TArvore::insere(int posicao, std::unique_ptr<TNodo> nodo, bool comoFilho) {
    const int n = quantidade();
    // Positions outside the list are clamped: -5 becomes 0, and a position past the end appends.
    const int pos = std::clamp(posicao, 0, n);
    const int nivelOriginal = nodo->nivel();
    // Level -1 takes the level of the node before the insertion point, one deeper when comoFilho:
    // inserting at 3 after a node of level 1 gives 1, or 2 as a child. At position 0 the first
    // node is used; in an empty list the level is 0.
    if (nivelOriginal == -1) {
        const int base = n == 0 ? -1 : nodos_[static_cast<size_t>(pos == 0 ? 0 : pos - 1)]->nivel();
        nodo->defineNivel(std::max(base + (comoFilho ? 1 : 0), 0));
    }
    // A node too deep gets back the level it came with and is not inserted; nodo still owns it, so
    // it is destroyed on return.
    if (nodo->nivel() > NivelMaximoNodo) {
        nodo->defineNivel(nivelOriginal);
        GravaLog(QStringLiteral("Inserção de subpasta atingiu o nível máximo."));
        return -1;
    }
    // The reference is taken before the move so registraEntrada can reach the node once it is
    // inside the vector.
    TNodo& novo = *nodo;
    nodos_.insert(nodos_.begin() + pos, std::move(nodo));
    registraEntrada(novo, pos, 1);
    alterada_ = true;
    atualizaVisao();
    return pos;
}

void TArvore::registraEntrada(TNodo& nodo, int posicao, int quantos) {
    // A consolidated folder ("C") becomes the receipt one when despesaReceita is "R" and the
    // expense one otherwise; a later one of the same side replaces the earlier.
    nodo.inseridoNaArvore(*this);
    if (TPasta* pasta = nodo.comoPasta(); pasta && pasta->tipoPasta() == QLatin1String("C")) {
        (pasta->despesaReceita() == QLatin1String("R") ? consolidadaReceita_
                                                       : consolidadaDespesa_) = pasta;
    }
    // Each recorded position follows its node.
    if (posIndireta_ >= posicao) {
        // Equal positions move too: the new node goes in before the node that held the recorded
        // place.
        posIndireta_ += quantos;
    }
    if (posDemonstrativo_ >= posicao) {
        posDemonstrativo_ += quantos;
    }
    if (posLimites_ >= posicao) {
        posLimites_ += quantos;
    }
}

int TArvore::adiciona(std::unique_ptr<TNodo> nodo, bool comoFilho) {
    return insere(quantidade(), std::move(nodo), comoFilho);
}

int TArvore::carregaPastas(const QString& letra, int ancora) {
    Tabela& t = metadados_.cdsPasta;
    t.abre();
    // Folders go in one after another right after the anchor node, in the order seleciona returns
    // the rows.
    int posicao = ancora + 1;
    int inseridas = 0;
    for (int linha : t.seleciona(CamposPastas, {letra, ano_, periodo_})) {
        std::unique_ptr<TPasta> pasta = fabrica_();
        pasta->defineAno(ano_);
        pasta->definePeriodo(periodo_);
        pasta->defineCodigo(t.inteiroEntre(linha, u"COD_PAST"));
        pasta->defineCodigoExibicao(t.texto(linha, u"COD_EXIB"));
        pasta->defineSubfuncao(t.texto(linha, u"COD_SUBF"));
        pasta->defineExibeCodigo(t.texto(linha, u"IDN_EXIB_CODI") == QLatin1String("S"));
        // A null group becomes -1.
        pasta->defineGrupo(t.nulo(linha, u"COD_GRUP") ? -1 : t.inteiroEntre(linha, u"COD_GRUP"));
        pasta->defineNome(t.texto(linha, u"NOM_PAST"));
        pasta->defineNomeAbreviado(t.texto(linha, u"NOM_ABRV"));
        pasta->defineDespesaReceita(t.texto(linha, u"IDN_DESP_RECE"));
        pasta->defineDiretaIndireta(t.texto(linha, u"IDN_DIRE_INDI"));
        pasta->defineTipoPasta(t.texto(linha, u"IDN_TIPO_PAST"));
        pasta->defineClasse(t.texto(linha, u"IDN_CLAS"));
        // Deeper than the tree allows is refused by insere below; a negative level has no place.
        pasta->defineNivel(t.inteiroEntre(linha, u"NUM_NIVE", 0));
        pasta->defineOrdem(t.inteiroEntre(linha, u"NUM_ORDE"));
        pasta->defineAviso(t.texto(linha, u"DES_AVIS_ENTR"));
        // A folder refused for its depth is left out; the next one takes its place.
        const int usada = insere(posicao, std::move(pasta));
        if (usada >= 0) {
            posicao = usada + 1;
            ++inseridas;
        }
    }
    // Loading from the metadata leaves the tree unchanged, even though insere set the flag.
    alterada_ = false;
    atualizaVisao();
    return inseridas;
}

std::unique_ptr<TNodo> TArvore::tiraUm(int posicao) {
    // The consolidated pointers are cleared when their folder leaves, and recorded positions after
    // it move back by one; a recorded position equal to the removed one stays and now names the
    // node that followed.
    std::unique_ptr<TNodo> nodo = std::move(nodos_[static_cast<size_t>(posicao)]);
    if (nodo.get() == consolidadaReceita_) {
        consolidadaReceita_ = nullptr;
    }
    if (nodo.get() == consolidadaDespesa_) {
        consolidadaDespesa_ = nullptr;
    }
    nodos_.erase(nodos_.begin() + posicao);
    if (posicao < posIndireta_) {
        --posIndireta_;
    }
    if (posicao < posDemonstrativo_) {
        --posDemonstrativo_;
    }
    if (posicao < posLimites_) {
        --posLimites_;
    }
    return nodo;
}

void TArvore::remove(int posicao) {
    if (posicao < 0 || posicao >= quantidade()) {
        return;
    }
    // Descendants are the run of deeper nodes right after the node; they go first, each taken from
    // posicao + 1, then the node itself.
    const int nivel = nodos_[static_cast<size_t>(posicao)]->nivel();
    // One node at a time, each freed while the list is whole without it.
    while (posicao + 1 < quantidade() &&
           nodos_[static_cast<size_t>(posicao) + 1]->nivel() > nivel) {
        tiraUm(posicao + 1);
    }
    tiraUm(posicao);
    alterada_ = true;
    atualizaVisao();
}

RamoArvore TArvore::destaca(int posicao) {
    RamoArvore ramo;
    if (posicao < 0 || posicao >= quantidade()) {
        return ramo;
    }
    const int nivel = nodos_[static_cast<size_t>(posicao)]->nivel();
    // fim ends past the last descendant: levels 1, 2, 2, 1 from posicao give a branch of three
    // nodes.
    int fim = posicao + 1;
    while (fim < quantidade() && nodos_[static_cast<size_t>(fim)]->nivel() > nivel) {
        ++fim;
    }
    ramo.nodos.reserve(static_cast<size_t>(fim - posicao));
    for (int i = posicao; i < fim; ++i) {
        // Each removal shifts the list, so the next branch node is always at posicao; every node
        // leaves with no tree pointer.
        ramo.nodos.push_back(tiraUm(posicao));
        ramo.nodos.back()->arvore_ = nullptr;
    }
    alterada_ = true;
    atualizaVisao();
    return ramo;
}

int TArvore::reinsere(int posicao, RamoArvore ramo) {
    if (ramo.vazio()) {
        return -1;
    }
    // The branch keeps its own levels; only the position is clamped.
    const int pos = std::clamp(posicao, 0, quantidade());
    const int quantos = static_cast<int>(ramo.nodos.size());
    nodos_.insert(nodos_.begin() + pos, std::make_move_iterator(ramo.nodos.begin()),
                  std::make_move_iterator(ramo.nodos.end()));
    for (int i = 0; i < quantos; ++i) {
        // The recorded positions move once, past the whole branch.
        registraEntrada(*nodos_[static_cast<size_t>(pos + i)], pos, i == 0 ? quantos : 0);
    }
    alterada_ = true;
    atualizaVisao();
    return pos;
}

void TArvore::removeParteIndireta(bool removeNodoIndireta) {
    // Walking backwards means a removal, which takes only nodes after i, leaves the positions
    // still to visit unchanged; the walk stops at posIndireta_.
    for (int i = quantidade() - 1; i >= posIndireta_ && i >= 0; --i) {
        if (i >= quantidade()) {
            continue;  // the subtree just removed took the end of the list with it
        }
        const TNodo& nodo = *nodos_[static_cast<size_t>(i)];
        const TPasta* pasta = nodo.comoPasta();
        // A node goes when it is an indirect-administration folder, an institution node or, if
        // asked, the indirect node itself; its descendants go with it whatever their kind.
        if ((pasta && pasta->diretaIndireta() == QLatin1String("I")) ||
            nodo.tipo() == NodoInstituicao ||
            (removeNodoIndireta && nodo.tipo() == NodoAdministracaoIndireta)) {
            remove(i);
        }
    }
}

TNodo* TArvore::nodo(int posicao) const {
    return posicao >= 0 && posicao < quantidade() ? nodos_[static_cast<size_t>(posicao)].get()
                                                  : nullptr;
}

TPasta* TArvore::pasta(int posicao) const {
    TNodo* n = nodo(posicao);
    return n ? n->comoPasta() : nullptr;
}

bool TArvore::temFilhos(int posicao) const {
    const TNodo* n = nodo(posicao);
    const TNodo* seguinte = nodo(posicao + 1);
    // A node has children exactly when the next node is deeper; the last node never does.
    return n && seguinte && seguinte->nivel() > n->nivel();
}

int TArvore::posicao(const TNodo* nodo) const {
    auto it = std::find_if(nodos_.begin(), nodos_.end(),
                           [&](const std::unique_ptr<TNodo>& p) { return p.get() == nodo; });
    return it == nodos_.end() ? -1 : static_cast<int>(it - nodos_.begin());
}

TNodo* TArvore::pai(const TNodo* nodo) const {
    // The parent is the nearest earlier node one level up; a node not in the tree gets -1 from
    // posicao and so no parent.
    for (int i = posicao(nodo) - 1; i >= 0; --i) {
        if (nodos_[static_cast<size_t>(i)]->nivel() == nodo->nivel() - 1) {
            return nodos_[static_cast<size_t>(i)].get();
        }
    }
    return nullptr;
}

void TArvore::defineMostraConsolidadas(bool mostra) {
    mostraConsolidadas_ = mostra;
    atualizaVisao();
}

void TArvore::defineAtualizacaoAutomatica(bool ligada) {
    atualizacaoAutomatica_ = ligada;
    atualizaVisao();
}

void TArvore::atualizaVisao() {
    // With automatic update off, structural changes send nothing; turning it on sends one
    // Reconstruir at once.
    if (atualizacaoAutomatica_) {
        notifica({EventoArvore::Reconstruir});
    }
}

void TArvore::seleciona(const TNodo* nodo) {
    // Selection is sent whatever the automatic-update setting.
    notifica({EventoArvore::Selecionar, nodo});
}

void TArvore::instalaNotificacoes(const NotificacaoPasta& notificacao) {
    for (const auto& n : nodos_) {
        if (TPasta* p = n->comoPasta()) {
            TPasta& pasta = *p;
            // Every folder the user types into; the consolidated ones are filled by the program.
            const bool notifica = pasta.tipoPasta() == QLatin1String("E") ||
                                  pasta.tipoPasta() == QLatin1String("N") ||
                                  pasta.tipoPasta() == QLatin1String("I");
            // Other folders get an empty notification, replacing any installed earlier.
            pasta.defineNotificacao(notifica ? notificacao : NotificacaoPasta());
        }
    }
}

void TArvore::defineFabricaPasta(FabricaPasta fabrica) {
    fabrica_ = std::move(fabrica);
}

int TArvore::observa(Observador observador) {
    // Each call returns the next number of the counter, which deixaDeObservar takes to remove the
    // observer.
    const int id = proximoObservador_++;
    observadores_.emplace_back(id, std::move(observador));
    return id;
}

void TArvore::deixaDeObservar(int id) {
    // An unknown id removes nothing.
    std::erase_if(observadores_, [id](const auto& o) { return o.first == id; });
}

void TArvore::notificaValores(const TNodo& nodo) {
    notifica({EventoArvore::ValoresAlterados, &nodo});
}

void TArvore::notifica(const EventoArvore& evento) {
    // A copy: an observer may stop observing while it is told.
    const auto observadores = observadores_;
    for (const auto& o : observadores) {
        o.second(evento);
    }
}

}  // namespace tavro
