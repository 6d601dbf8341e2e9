/*
 * Builds and runs the main window. The constructor wires the hooks, actions, undo stack, menus and
 * a splitter with the tree view on the left and a stack of pages on the right, then binds
 * everything to the session's current declaration. Only the general-data page is built up front;
 * the other pages and the three spreadsheet frames are built on first request through their
 * accessors and dropped whenever the declaration is swapped. On a swap, trocaDeclaracao unbinds
 * the frames, rebuilds the pages, rebinds the tree model, the change connection and the undo
 * history, then reloads the fields. Selection changes commit pending edits, recompute the action
 * state (which also picks and builds the page shown), then bind the node's content; closing asks
 * for confirmation before the geometry is saved.
 */
#include "shell/ui/Principal.h"

#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "base/Plataforma.h"
#include "calc/Indicadores.h"
#include "calc/ValoresCalculados.h"
#include "controls/Controles.h"
#include "controls/EnterComoTab.h"
#include "controls/NumberEdit.h"
#include "controls/VariantGrid.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "declaration/Recuperacao.h"
#include "model/AcoesPlanilhas.h"
#include "model/InfComplementares.h"
#include "model/Pasta.h"
#include "model/ui/ModeloArvore.h"
#include "model/ui/PaginaDemonstrativo.h"
#include "model/ui/PaginaIndireta.h"
#include "model/ui/PaginaInstituicao.h"
#include "model/ui/PastaInfComp.h"
#include "model/ui/PastaPlanilha.h"
#include "model/ui/TelaItensArvore.h"
#include "shell/principal/DadosTeste.h"
#include "shell/principal/GeometriaJanela.h"
#include "shell/ui/AberturaExterna.h"
#include "shell/ui/AcoesArquivos.h"
#include "shell/ui/MenuRelatorios.h"
#include "shell/ui/MenusPrincipal.h"
#include "shell/ui/PaginaAdministracaoDireta.h"
#include "shell/ui/PaginaDadosGerais.h"
#include "shell/ui/PaginaLimites.h"
#include "shell/ui/PilhaDesfazer.h"
#include "shell/ui/Sobre.h"
#include "shell/ui/VisaoArvore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace tavro {

namespace {

// A page that may be taller than the window scrolls instead of squeezing its fields.
QScrollArea* ComRolagem() {
    // With widgetResizable set, the page is stretched to the viewport and scrolls only when its
    // own minimum size is larger than the viewport.
    auto* rolagem = new QScrollArea();
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    return rolagem;
}

// A page frame whose content is built by the window.
QWidget* Moldura(const char* nome) {
    auto* moldura = new QWidget();
    moldura->setObjectName(QString::fromLatin1(nome));
    // TrocaConteudo and montaAreaCentral reach this box through layout(), so every frame must be
    // made here to have one.
    auto* caixa = new QVBoxLayout(moldura);
    caixa->setContentsMargins(0, 0, 0, 0);
    return moldura;
}

// Puts `conteudo` in the frame in place of what it held (freed at once: it may be bound to a
// declaration that is about to go).
template <typename T>
T* TrocaConteudo(QWidget* moldura, T*& atual, T* conteudo) {
    // `atual` is a reference to the window's member, so the member ends up pointing at the new
    // content. On first use it is null, and delete does nothing. addWidget then reparents the
    // content into the frame.
    delete atual;
    atual = conteudo;
    moldura->layout()->addWidget(conteudo);
    return conteudo;
}

// The date in the title and the About box is the executable file's last-modified date, not a build
// constant.
QDate DataDoExecutavel() {
    return QFileInfo(CaminhoExecutavel()).lastModified().date();
}

}  // namespace

TfrmTavro::TfrmTavro(const Ambiente& ambiente, SessaoDeclaracao& sessao, QWidget* parent)
    : QMainWindow(parent), ambiente_(ambiente), sessao_(sessao) {
    setObjectName(QStringLiteral("frmTavro"));
    // The hooks capture `this`. The first four run the window's own flows, and the desktop helpers
    // fill abreDocumento and iniciaPrograma. preparaVerificacao is left empty.
    ganchos_.salvar = [this] { return SalvaDados(); };
    ganchos_.novaDeclaracao = [this] { NovaDeclaracao(); };
    ganchos_.abrirDeclaracao = [this] { AbrirArquivo(); };
    ganchos_.escolheArquivo = [this](TfrmSelecaoAcao::Modo modo) {
        return escolheArquivoPadrao(modo);
    };
    ganchos_.mostraIndicadores = [this] { mostraIndicadoresDepuracao(); };
    ganchos_.abreDocumento = AbreComProgramaPadrao;
    ganchos_.iniciaPrograma = IniciaProgramaDestacado;
    // Deployment values are read once here; defineServico may overwrite them later.
    servico_ = Servico();

    acoes_ = CriaAcoes(this);
    desfazer_ = new PilhaDesfazer(this);
    // The undo stack's own actions take the place of the ones CriaAcoes made, before MontaMenus
    // places them in the menus and tool bar.
    acoes_.actDesfazer = desfazer_->desfazer();
    acoes_.actRefazer = desfazer_->refazer();
    MontaMenus(*this, acoes_);
    rotuloPeriodo_ = MontaBarraFerramentas(*this, acoes_);
    teclado_ = new EnterComoTab(this);
    montaAreaCentral();

    acoes_.mostraDepuracao(ambiente_.modoDepuracao);
    // Hints are read in a larger type. (How long they stay visible is the platform's choice:
    // the toolkit has no global setting for it.)
    QFont fonteDica = QToolTip::font();
    fonteDica.setPointSize(10);
    QToolTip::setFont(fonteDica);
    // Debug runs go through many spreadsheets: their filling hints start switched off.
    dicasLigadas_ = !ambiente_.modoDepuracao;

    // Writes into rotuloPeriodo_ and dadosGerais_, so it must come after the tool bar and the
    // central area exist.
    defineTextos();
    conectaAcoes();
    // Edits still being typed are committed before the stack moves through the history, so they
    // enter it ahead of an undo or redo.
    desfazer_->defineAntesDeMover([this] { confirmaEdicaoPendente(); });
    // Parented to the window, so it lives as long as the window does; no member keeps it.
    new GravadorRecuperacao(sessao_, ambiente_.pastaArquivos, GravadorRecuperacao::IntervaloPadrao,
                            this);
    vinculaHistorico();
    new AcoesArquivos(*this);
    menuRelatorios_ = new MenuRelatorios(*this);
    // The session connection is made once. The declaration's connection is stored because it must
    // be remade for every new declaration and dropped in the destructor.
    connect(&sessao_, &SessaoDeclaracao::trocada, this, &TfrmTavro::trocaDeclaracao);
    conexaoMudou_ =
        connect(&declaracao(), &Declaracao::mudou, this, &TfrmTavro::AtualizaEstadoAcoes);
    // Hints for the first declaration; later declarations get them in montaPaginasDeclaracao, and
    // later toggles go through defineDicasLigadas.
    DefineDicasPreenchimento(declaracao().arvore(), dicasLigadas_);
    declaracao().demonstrativo().defineDicasLigadas(dicasLigadas_);
    // Ends in AtualizaEstadoAcoes, which sets estadoAplicado_, picks the page shown and fills the
    // header.
    carregaDaDeclaracao();
    // Last, because it resizes divisor_ and overrides the default sizes set in montaAreaCentral.
    aplicaGeometriaInicial();
}

TfrmTavro::~TfrmTavro() {
    // The frames bound to the declaration go first: the declaration may be freed before the
    // window's children otherwise would be.
    disconnect(conexaoMudou_);
    disconnect(conexaoHistorico_);
    // Both spreadsheet frames are built together by montaQuadrosPlanilha; each is checked on its
    // own here anyway.
    if (infComp_) {
        infComp_->vincula(nullptr);
    }
    if (pastaPlanilha_) {
        pastaPlanilha_->definePasta(nullptr);
    }
    // The page contents bound to the declaration are deleted explicitly and nulled, so the members
    // never hold freed addresses while the remaining children are torn down.
    delete frmIndireta_;
    delete frmInstituicao_;
    delete frmDemonstrativo_;
    frmIndireta_ = nullptr;
    frmInstituicao_ = nullptr;
    frmDemonstrativo_ = nullptr;
}

void TfrmTavro::montaAreaCentral() {
    // The model is parented to the window; the view only holds a reference to it.
    modelo_ = new ModeloArvore(declaracao().arvore(), this);
    arvore_ = new VisaoArvore(*modelo_);

    auto* direita = new QWidget();
    auto* caixa = new QVBoxLayout(direita);
    caixa->setContentsMargins(4, 4, 4, 4);
    cabecalho_ = new QLabel(direita);
    cabecalho_->setObjectName(QStringLiteral("lblCabecalho"));
    QFont fonte = cabecalho_->font();
    fonte.setBold(true);
    fonte.setPixelSize(16);
    cabecalho_->setFont(fonte);
    cabecalho_->setContentsMargins(4, 2, 4, 6);
    // Hidden until AtualizaEstadoAcoes shows it according to estado_.cabecalho.
    cabecalho_->hide();
    caixa->addWidget(cabecalho_);

    rolagemDadosGerais_ = ComRolagem();
    rolagemDireta_ = ComRolagem();
    rolagemLimites_ = ComRolagem();
    indireta_ = Moldura("pagIndireta");
    instituicao_ = Moldura("pagInstituicao");
    planilha_ = Moldura("pagPlanilha");
    demonstrativo_ = Moldura("pagDemonstrativo");

    // The placeholder is the stack's first widget, so it stays current until mostraPlanilha picks
    // a frame.
    pilhaPlanilha_ = new QStackedWidget(planilha_);
    pilhaPlanilha_->setObjectName(QStringLiteral("pilhaPlanilha"));
    semPlanilha_ = new QWidget(pilhaPlanilha_);
    pilhaPlanilha_->addWidget(semPlanilha_);
    planilha_->layout()->addWidget(pilhaPlanilha_);

    // In the order of Pagina.
    paginas_ = new QStackedWidget(direita);
    // pagina() uses the enum value as the index into this stack. Reordering these lines without
    // reordering Pagina would make AtualizaEstadoAcoes show the wrong page.
    paginas_->addWidget(rolagemDadosGerais_);
    paginas_->addWidget(rolagemDireta_);
    paginas_->addWidget(indireta_);
    paginas_->addWidget(instituicao_);
    paginas_->addWidget(planilha_);
    paginas_->addWidget(demonstrativo_);
    paginas_->addWidget(rolagemLimites_);
    caixa->addWidget(paginas_, 1);

    divisor_ = new QSplitter(Qt::Horizontal, this);
    divisor_->setObjectName(QStringLiteral("divisor"));
    divisor_->addWidget(arvore_);
    divisor_->addWidget(direita);
    // On resize, the tree keeps its width and the pages take the extra room. The pages cannot be
    // collapsed away, and these sizes last only until aplicaGeometriaInicial.
    divisor_->setStretchFactor(0, 0);
    divisor_->setStretchFactor(1, 1);
    divisor_->setCollapsible(1, false);
    divisor_->setSizes({LarguraArvorePadrao, 760});
    setCentralWidget(divisor_);

    // Needs the scroll areas created above, because it puts the general-data page into
    // rolagemDadosGerais_.
    montaPaginasDeclaracao();

    // Connected to the view's selection model, so every change of the current index, by mouse,
    // keyboard or code, goes through selecaoMudou.
    connect(arvore_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmTavro::selecaoMudou);
    connect(arvore_, &QAbstractItemView::doubleClicked, this, &TfrmTavro::focaPagina);
    // After a reset no node stays selected, so the page is cleared and listeners are told null.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        AtualizaEstadoAcoes();
        mostraNodo(nullptr);
        Q_EMIT nodoSelecionado(nullptr);
    });
}

void TfrmTavro::montaQuadrosPlanilha() {
    // All three frames are built in one go, so a non-null pastaPlanilha_ also means infComp_ and
    // itensArvore_ exist. trocaDeclaracao relies on this.
    if (pastaPlanilha_ != nullptr) {
        return;
    }
    infComp_ = new TfrmPastaInfComp(pilhaPlanilha_);
    pastaPlanilha_ = new TfrmPastaPlanilha(pilhaPlanilha_);
    pastaPlanilha_->setObjectName(QStringLiteral("frmPastaPlanilha"));
    itensArvore_ = new TfrmTelaItensArvore(pilhaPlanilha_);
    itensArvore_->setObjectName(QStringLiteral("frmItensArvore"));
    pilhaPlanilha_->addWidget(infComp_);
    pilhaPlanilha_->addWidget(pastaPlanilha_);
    pilhaPlanilha_->addWidget(itensArvore_);
    // The frame outlives the declarations; the one open now is the one it changes.
    connect(pastaPlanilha_, &TfrmPastaPlanilha::pastaAlterada, this,
            [this](TPasta*) { declaracao().marcaAlteracao(); });
    // The list hands over a node. It is mapped to its tree position, which is then selected and
    // expanded in the view.
    connect(itensArvore_, &TfrmTelaItensArvore::selecionaNodo, this, [this](TNodo* nodo) {
        const int posicao = declaracao().arvore().posicao(nodo);
        arvore_->selecionaPosicao(posicao);
        arvore_->expand(modelo_->indicePosicao(posicao));
    });
}

// These accessors build the frames on demand, so callers never get null.
TfrmPastaPlanilha* TfrmTavro::frmPastaPlanilha() {
    montaQuadrosPlanilha();
    return pastaPlanilha_;
}

TfrmPastaInfComp* TfrmTavro::frmPastaInfComp() {
    montaQuadrosPlanilha();
    return infComp_;
}

TfrmTelaItensArvore* TfrmTavro::frmItensArvore() {
    montaQuadrosPlanilha();
    return itensArvore_;
}

// Does nothing until the frames are built, since no spreadsheet can be on screen before then.
void TfrmTavro::atualizaPlanilha() {
    if (pastaPlanilha_ != nullptr) {
        pastaPlanilha_->atualizaValores();
    }
}

void TfrmTavro::aplicaGeometriaInicial() {
    // Falls back to the window's screen, then the primary screen, then a fixed 1024×768 area when
    // there is no screen at all.
    const QScreen* tela = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect area = tela != nullptr ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
    const GeometriaJanela g = GeometriaInicial(LeGeometriaJanela(ambiente_.arquivoIni), area);
    setGeometry(g.retangulo);
    // The pages get the rest of the width, but never less than 1. Example: a 1200 px window with a
    // 240 px tree gives {240, 960}; a 200 px window with the same tree gives {240, 1}.
    divisor_->setSizes({g.larguraArvore, std::max(1, g.retangulo.width() - g.larguraArvore)});
    // Maximizing after setGeometry keeps the stored rectangle as the normal geometry, which is
    // restored when the window is unmaximized.
    if (g.maximizada) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TfrmTavro::guardaGeometria() {
    GeometriaJanela g;
    // When maximized or full screen, the restore rectangle is saved instead of the screen-sized
    // one.
    g.retangulo = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    g.maximizada = isMaximized();
    // If the splitter reports no sizes, value() falls back to the default tree width.
    g.larguraArvore = divisor_->sizes().value(0, LarguraArvorePadrao);
    GravaGeometriaJanela(ambiente_.arquivoIni, g);
}

void TfrmTavro::montaPaginasDeclaracao() {
    Declaracao& d = declaracao();

    // The general-data page writes into the declaration's general data: a new one for a new
    // declaration (QScrollArea frees the previous page).
    dadosGerais_ = new PaginaDadosGerais(d);
    rolagemDadosGerais_->setWidget(dadosGerais_);
    // In the constructor this runs before defineTextos has filled periodo_, which is why
    // defineTextos sets these labels again.
    dadosGerais_->defineTextos(RotulosDosTotais(periodo_));
    preparaCampos(dadosGerais_);
    // The choosers stay locked until "Novo" opens them.
    for (QComboBox* seletor : {dadosGerais_->cbxUF(), dadosGerais_->cbxMunicipio()}) {
        // Coloured after disabling, so the field's colour matches its locked state.
        seletor->setEnabled(false);
        AjustaCorCampo(seletor);
    }
    dadosGerais_->instalaTeclado(*teclado_);
    // The user's choice only (activated), never the window filling or clearing the lists.
    connect(dadosGerais_->cbxUF(), &QComboBox::activated, this,
            [this](int i) { EscolheUF(dadosGerais_->cbxUF()->itemData(i).toInt()); });
    connect(dadosGerais_->cbxMunicipio(), &QComboBox::activated, this,
            [this](int i) { EscolheMunicipio(dadosGerais_->cbxMunicipio()->itemData(i).toInt()); });

    // The other pages are bound to the previous declaration: freed at once, built again when
    // needed.
    delete rolagemDireta_->takeWidget();
    delete rolagemLimites_->takeWidget();
    direta_ = nullptr;
    limites_ = nullptr;
    // Nulling these members makes montaPagina build the pages again for the new declaration the
    // next time they are needed.
    delete frmIndireta_;
    delete frmInstituicao_;
    delete frmDemonstrativo_;
    frmIndireta_ = nullptr;
    frmInstituicao_ = nullptr;
    frmDemonstrativo_ = nullptr;
    // The demonstrative belongs to the new declaration, so it gets the current hint setting again.
    d.demonstrativo().defineDicasLigadas(dicasLigadas_);

    // The new widgets have not seen any enabled state yet.
    estadoAplicado_ = false;
}

void TfrmTavro::preparaCampos(QWidget* pagina) {
    HabilitaControles(pagina, true);
    teclado_->instala(pagina);
}

void TfrmTavro::garantePagina(Pagina pagina) const {
    // Building a page changes no state the caller can see but the widgets; the window itself
    // is never const.
    const_cast<TfrmTavro*>(this)->montaPagina(pagina);
}

void TfrmTavro::montaPagina(Pagina pagina) {
    Declaracao& d = declaracao();
    switch (pagina) {
        case Pagina::AdministracaoDireta:
            // Each page is built at most once per declaration. The null members, reset by
            // montaPaginasDeclaracao, mark the pages still to build.
            if (direta_ == nullptr) {
                direta_ = new PaginaAdministracaoDireta(d);
                rolagemDireta_->setWidget(direta_);
                preparaCampos(direta_);
                // Loaded after the page is in the scroll area and prepared, so the fields show the
                // declaration's values with their final colours.
                direta_->carrega();
            }
            break;
        case Pagina::Limites:
            if (limites_ == nullptr) {
                limites_ = new PaginaLimites(d);
                rolagemLimites_->setWidget(limites_);
                preparaCampos(limites_);
                limites_->carrega();
                // A page built after an enabled state was applied would miss it, because
                // AtualizaEstadoAcoes only touches the justification when it changes. While
                // estadoAplicado_ is false, the next AtualizaEstadoAcoes applies it instead.
                if (estadoAplicado_) {
                    limites_->habilitaJustificativa(estado_.justificativa);
                }
            }
            break;
        // The institution pages and the demonstrative work on the declaration's lists.
        case Pagina::AdministracaoIndireta:
            if (frmIndireta_ == nullptr) {
                TrocaConteudo(indireta_, frmIndireta_,
                              new TfrmPaginaIndireta(d.contextoInstituicoes()));
                // fonteInstituicoes_ survives declaration swaps, so every rebuilt frame gets the
                // same source.
                frmIndireta_->defineFonte(fonteInstituicoes_);
                connect(frmIndireta_, &TfrmPaginaIndireta::irPara, this, &TfrmTavro::vaiParaNodo);
                connect(frmIndireta_, &TfrmPaginaIndireta::alterado, this,
                        &TfrmTavro::AtualizaEstadoAcoes);
            }
            break;
        case Pagina::Instituicao:
            if (frmInstituicao_ == nullptr) {
                TrocaConteudo(instituicao_, frmInstituicao_,
                              new TfrmPaginaInstituicao(d.contextoInstituicoes()));
                frmInstituicao_->defineFonte(fonteInstituicoes_);
                connect(frmInstituicao_, &TfrmPaginaInstituicao::alterado, this,
                        &TfrmTavro::AtualizaEstadoAcoes);
            }
            break;
        case Pagina::Demonstrativo:
            if (frmDemonstrativo_ == nullptr) {
                TrocaConteudo(demonstrativo_, frmDemonstrativo_,
                              new TfrmDemonstrativoFuncao(d.demonstrativo()));
            }
            break;
        // The general data is built in montaPaginasDeclaracao and the spreadsheet frames in
        // montaQuadrosPlanilha, so nothing is built here.
        case Pagina::DadosGerais:
        case Pagina::Planilha:
            break;
    }
}

// Each accessor builds its page first, so it returns a page bound to the current declaration.
PaginaAdministracaoDireta* TfrmTavro::paginaAdministracaoDireta() const {
    garantePagina(Pagina::AdministracaoDireta);
    return direta_;
}

PaginaLimites* TfrmTavro::paginaLimites() const {
    garantePagina(Pagina::Limites);
    return limites_;
}

TfrmPaginaIndireta* TfrmTavro::frmIndireta() const {
    garantePagina(Pagina::AdministracaoIndireta);
    return frmIndireta_;
}

TfrmPaginaInstituicao* TfrmTavro::frmInstituicao() const {
    garantePagina(Pagina::Instituicao);
    return frmInstituicao_;
}

TfrmDemonstrativoFuncao* TfrmTavro::frmDemonstrativo() const {
    garantePagina(Pagina::Demonstrativo);
    return frmDemonstrativo_;
}

void TfrmTavro::trocaDeclaracao() {
    // Let go of the previous declaration while it is still alive (it is freed once the
    // session's signal returns).
    disconnect(conexaoMudou_);
    // Only pastaPlanilha_ is checked; infComp_ and itensArvore_ exist whenever it does.
    if (pastaPlanilha_ != nullptr) {
        infComp_->vincula(nullptr);
        pastaPlanilha_->definePasta(nullptr);
        itensArvore_->esconde();
    }
    // The placeholder is shown until the new declaration's selection picks a folder.
    pilhaPlanilha_->setCurrentWidget(semPlanilha_);
    montaPaginasDeclaracao();
    modelo_->vincula(declaracao().arvore());

    conexaoMudou_ =
        connect(&declaracao(), &Declaracao::mudou, this, &TfrmTavro::AtualizaEstadoAcoes);
    vinculaHistorico();
    carregaDaDeclaracao();
    // Emitted only after the model, the connections, the history and the fields all follow the new
    // declaration.
    Q_EMIT declaracaoTrocada();
}

void TfrmTavro::vinculaHistorico() {
    // On the first call the stored connection is empty, and disconnect simply returns false.
    disconnect(conexaoHistorico_);
    desfazer_->vincula(declaracao());
    // The folders, the demonstrative and the supplementary tables tell their own views; the
    // fields and the spreadsheet on screen read the declaration again.
    conexaoHistorico_ = connect(&declaracao(), &Declaracao::historicoAplicado, this, [this] {
        carregaDaDeclaracao();
        atualizaPlanilha();
    });
}

void TfrmTavro::defineTextos() {
    // Title, message-box title and labels all come from the session's metadata, so they stay the
    // same across declaration swaps.
    const Metadados& md = sessao_.metadados();
    periodo_ = {md.ano, md.periodo, md.descricaoPeriodo, md.ultimoPeriodoAno};
    tituloAplicacao_ = TituloAplicacao(periodo_);
    setWindowTitle(TituloJanela(periodo_, ambiente_.versaoPrograma, DataDoExecutavel()));
    rotuloPeriodo_->setText(RotuloPeriodo(periodo_));
    dadosGerais_->defineTextos(RotulosDosTotais(periodo_));
}

void TfrmTavro::conectaAcoes() {
    AcoesPrincipal& a = acoes_;
    connect(a.actNovoArquivo, &QAction::triggered, this, [this] {
        // ConfirmaDescarte runs first, so a cancel never reaches the hook; an empty hook after
        // confirmation does nothing.
        if (ConfirmaDescarte() && ganchos_.novaDeclaracao) {
            ganchos_.novaDeclaracao();
        }
    });
    connect(a.actAbrirArquivo, &QAction::triggered, this, [this] {
        if (ConfirmaDescarte() && ganchos_.abrirDeclaracao) {
            ganchos_.abrirDeclaracao();
        }
    });
    // The state is recomputed even without a hook, so actions that depend on pending changes
    // follow a save.
    connect(a.actSalvarDados, &QAction::triggered, this, [this] {
        if (ganchos_.salvar) {
            ganchos_.salvar();
        }
        AtualizaEstadoAcoes();
    });
    connect(a.actManualInstrucoes, &QAction::triggered, this, [this] {
        AbreManual(ambiente_.pastaPrograma, declaracao().ano(), ganchos_.abreDocumento);
    });
    // qOverload<> selects the VerificarDados without parameters, because the name is overloaded.
    connect(a.actVerificarDados, &QAction::triggered, this,
            qOverload<>(&TfrmTavro::VerificarDados));
    connect(a.actImpCriticasInib, &QAction::triggered, this, &TfrmTavro::ImportarCriticasInibidas);
    connect(a.actTransmitirDados, &QAction::triggered, this, &TfrmTavro::TransmitirDados);
    connect(a.actSobre, &QAction::triggered, this, &TfrmTavro::mostraSobre);
    connect(a.actSair, &QAction::triggered, this, &QWidget::close);
    connect(a.actAtualizaTavro, &QAction::triggered, this, [this] {
        // close() goes through closeEvent, so the user can still refuse to leave unsaved work.
        if (ExecutaAtualizacao(declaracao(), ambiente_.pastaPrograma, ganchos_.iniciaPrograma)) {
            close();
        }
    });
    connect(a.actInicializaDadosTeste, &QAction::triggered, this, &TfrmTavro::inicializaDadosTeste);
    connect(a.actMostraConsolidada, &QAction::triggered, this, &TfrmTavro::mostraConsolidadas);
    connect(a.actMostraIndicadores, &QAction::triggered, this, [this] {
        if (ganchos_.mostraIndicadores) {
            ganchos_.mostraIndicadores();
        }
    });
    connect(a.dicasHabilitar, &QAction::triggered, this, [this] { defineDicasLigadas(true); });
    connect(a.dicasDesabilitar, &QAction::triggered, this, [this] { defineDicasLigadas(false); });
    connect(a.colunaDescricaoHabilitar, &QAction::triggered, this,
            [this] { defineNomesContas(true); });
    connect(a.colunaDescricaoDesabilitar, &QAction::triggered, this,
            [this] { defineNomesContas(false); });
    connect(a.actPreenchePlan, &QAction::triggered, this, &TfrmTavro::preenchePlanilhaSelecionada);
    connect(a.actLimpaPlan, &QAction::triggered, this, &TfrmTavro::limpaPlanilhaSelecionada);
}

void TfrmTavro::defineDicasLigadas(bool ligadas) {
    // Stored first, because montaPaginasDeclaracao reapplies this flag to every later declaration.
    dicasLigadas_ = ligadas;
    // Setting the tree's hints may take a while; each override cursor is paired with the restore
    // below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DefineDicasPreenchimento(declaracao().arvore(), ligadas);
    declaracao().demonstrativo().defineDicasLigadas(ligadas);
    QApplication::restoreOverrideCursor();
}

// frmPastaPlanilha() builds the frames if needed, so this works before any folder was shown.
void TfrmTavro::defineNomesContas(bool mostra) {
    // The frame switches its own folder first (on screen) and then the others, busy cursor
    // included; with no folder bound it only switches the others.
    frmPastaPlanilha()->defineMostraNomesEmTodas(declaracao().arvore(), mostra);
}

TPasta* TfrmTavro::pastaSelecionada() const {
    return declaracao().arvore().pasta(posicaoSelecionada());
}

void TfrmTavro::preenchePlanilhaSelecionada() {
    // Commits what is being typed, so it is not lost under the random values.
    confirmaEdicaoPendente();
    {
        AlteracaoEmLote lote(declaracao(), QStringLiteral("preenchimento aleatório"));
        // The braces end the batch before the refresh and the changed mark. When nothing was
        // filled, the return inside the block skips both.
        if (PreencheAleatoriamente(declaracao().arvore(), pastaSelecionada()) == 0) {
            return;
        }
    }
    // The supplementary frame follows its tables by itself; the spreadsheet re-reads them.
    atualizaPlanilha();
    declaracao().marcaAlteracao();
}

void TfrmTavro::limpaPlanilhaSelecionada() {
    confirmaEdicaoPendente();
    {
        AlteracaoEmLote lote(declaracao(), QStringLiteral("limpeza da planilha"));
        // When nothing was cleared, the return skips the refresh and the changed mark.
        if (!LimpaPlanilhas(declaracao().arvore(), pastaSelecionada())) {
            return;
        }
    }
    atualizaPlanilha();
    declaracao().marcaAlteracao();
}

void TfrmTavro::mostraIndicadoresDepuracao() {
    confirmaEdicaoPendente();
    // Built on each call: every open or "Novo" brings another declaration object.
    FonteCalculoDeclaracao fonte(declaracao());
    auto valores = TValoresCalculados::Prepara(declaracao().arvore(), fonte);
    const QString texto = TextoDepuracaoIndicadores(*valores);
    // The consolidation rewrote the consolidated folders, one of which may be on screen.
    atualizaPlanilha();
    Interacao().informacao(texto);
}

void TfrmTavro::focaPagina(const QModelIndex& indice) {
    // Unknown positions and nodes with children are ignored; only leaf pages take the focus.
    const int posicao = modelo_->posicao(indice);
    TArvore& arvore = declaracao().arvore();
    if (arvore.nodo(posicao) == nullptr || arvore.temFilhos(posicao)) {
        return;
    }
    // When the spreadsheet frame is the visible content, the focus goes into its grid instead of
    // the first field.
    if (pilhaPlanilha_->currentWidget() == pastaPlanilha_ &&
        paginas_->currentWidget() == planilha_) {
        pastaPlanilha_->focaPlanilha();
        return;
    }
    // Otherwise the first descendant in findChildren order that is visible in the page, enabled
    // and reachable by Tab gets the focus.
    QWidget* pagina = paginas_->currentWidget();
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (w->isVisibleTo(pagina) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TfrmTavro::defineFonteInstituicoes(FonteDadosInstituicao* fonte) {
    // Kept for frames built later; the frames that already exist are switched now.
    fonteInstituicoes_ = fonte;
    if (frmIndireta_ != nullptr) {
        frmIndireta_->defineFonte(fonte);
    }
    if (frmInstituicao_ != nullptr) {
        frmInstituicao_->defineFonte(fonte);
    }
}

int TfrmTavro::posicaoSelecionada() const {
    return arvore_->posicaoSelecionada();
}

QWidget* TfrmTavro::pagina(Pagina p) const {
    // Relies on paginas_ having been filled in the order of Pagina in montaAreaCentral.
    return paginas_->widget(static_cast<int>(p));
}

void TfrmTavro::AtualizaEstadoAcoes() {
    // The previous state is copied so that only real changes recolour fields.
    const EstadoAcoes anterior = estado_;
    estado_ = CalculaEstadoAcoes(declaracao(), posicaoSelecionada());
    acoes_.aplica(estado_);
    // The reports menu is created partway through the constructor, hence the check.
    if (menuRelatorios_ != nullptr) {
        menuRelatorios_->aplica();
    }
    arvore_->setEnabled(estado_.arvore);
    // Recolouring every field costs little, but only a real change should touch them.
    if (!estadoAplicado_ || anterior.dadosResponsaveis != estado_.dadosResponsaveis) {
        dadosGerais_->habilitaDados(estado_.dadosResponsaveis);
    }
    // An unbuilt limits page is skipped; montaPagina applies the state when it builds the page.
    if (limites_ != nullptr &&
        (!estadoAplicado_ || anterior.justificativa != estado_.justificativa)) {
        limites_->habilitaJustificativa(estado_.justificativa);
    }
    estadoAplicado_ = true;
    const DadosGerais& g = declaracao().gerais();
    cabecalho_->setText(TextoCabecalho(g.nomeUF, g.nomeMunicipio));
    cabecalho_->setVisible(estado_.cabecalho);
    // The page is built before it is made current. Example: the first time estado_.pagina is
    // Limites, PaginaLimites is built here, sees estadoAplicado_ set just above, and takes the
    // justification state.
    garantePagina(estado_.pagina);
    paginas_->setCurrentWidget(pagina(estado_.pagina));
}

bool TfrmTavro::ConfirmaDescarte() {
    confirmaEdicaoPendente();
    // Qualified with the namespace to call the free function rather than this member.
    const bool confirmado = tavro::ConfirmaDescarte(declaracao(), ganchos_.salvar);
    // Recomputed afterwards, because the user may have saved in the dialog.
    AtualizaEstadoAcoes();
    return confirmado;
}

void TfrmTavro::carregaDaDeclaracao() {
    // Only the pages already built are reloaded; the others load their values when montaPagina
    // builds them.
    dadosGerais_->carrega();
    if (direta_ != nullptr) {
        direta_->carrega();
    }
    if (limites_ != nullptr) {
        limites_->carrega();
    }
    AtualizaEstadoAcoes();
}

void TfrmTavro::confirmaEdicaoPendente() {
    if (frmDemonstrativo_ != nullptr) {
        frmDemonstrativo_->confirmaEdicao();
    }
    if (pastaPlanilha_ != nullptr && pastaPlanilha_->pasta() != nullptr) {
        pastaPlanilha_->planilha()->confirmaEdicao();
    }
    if (infComp_ != nullptr && infComp_->pasta() != nullptr) {
        // The tables are numbered from 1 to QuantidadeTabelas inclusive.
        for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
            infComp_->grade(t)->confirmaEdicao();
        }
    }
    // A money field takes the typed value when it loses the focus.
    QWidget* foco = QApplication::focusWidget();
    // Only a money field inside this window loses the focus; focus in other windows is left alone.
    if (qobject_cast<TNumberEdit*>(foco) != nullptr && isAncestorOf(foco)) {
        foco->clearFocus();
    }
}

void TfrmTavro::selecaoMudou(const QModelIndex& atual, const QModelIndex& anterior) {
    TArvore& arvore = declaracao().arvore();
    // Edits are committed only when the previous index maps to a real node, before anyone hears
    // that it is being left.
    if (TNodo* saindo = arvore.nodo(modelo_->posicao(anterior))) {
        confirmaEdicaoPendente();
        Q_EMIT saindoDoNodo(saindo);
    }
    // The state is computed for the new selection first, so the right page is built and current
    // before mostraNodo binds its content.
    AtualizaEstadoAcoes();
    TNodo* nodo = arvore.nodo(modelo_->posicao(atual));
    mostraNodo(nodo);
    Q_EMIT nodoSelecionado(nodo);
}

void TfrmTavro::mostraNodo(TNodo* nodo) {
    // A null node takes type 0, which clears the spreadsheet and unbinds the institution page.
    const int tipo = nodo != nullptr ? nodo->tipo() : 0;
    if (tipo != NodoPasta) {
        mostraPlanilha(nullptr);
    }
    // frmInstituicao() builds the page when needed; for other types an existing page is only
    // unbound, never built.
    if (tipo == NodoInstituicao) {
        frmInstituicao()->vincula(static_cast<TInstituicao*>(nodo));
    } else if (frmInstituicao_ != nullptr) {
        frmInstituicao_->vincula(nullptr);
    }
    switch (tipo) {
        case NodoAdministracaoIndireta:
            frmIndireta()->atualiza();
            break;
        case NodoPasta:
            mostraPlanilha(nodo->comoPasta());
            break;
        case NodoDemonstrativo:
            // Recomputed from the folders each time; then the advisory while hints are on.
            frmDemonstrativo()->mostra(declaracao().arvore());
            break;
        default:
            break;
    }
}

void TfrmTavro::mostraPlanilha(TPasta* pasta) {
    // With no folder and no frames yet, showing the placeholder avoids building the frames.
    if (pasta == nullptr && pastaPlanilha_ == nullptr) {
        pilhaPlanilha_->setCurrentWidget(semPlanilha_);
        return;
    }
    montaQuadrosPlanilha();
    // What the previous folder showed goes first (its pending edit was committed on leaving).
    pastaPlanilha_->esconde();
    itensArvore_->esconde();
    TArvore& arvore = declaracao().arvore();
    // The position is -1 when there is no folder; it is only used when a folder exists.
    const int posicao = pasta != nullptr ? arvore.posicao(pasta) : -1;
    // This test comes before the kind tests, so a grouping folder lists its children whatever its
    // kind.
    if (pasta != nullptr && arvore.temFilhos(posicao)) {
        // A folder that groups others lists them instead of showing its own spreadsheet.
        infComp_->vincula(nullptr);
        pastaPlanilha_->definePasta(nullptr);
        pilhaPlanilha_->setCurrentWidget(itensArvore_);
        itensArvore_->mostra(arvore, posicao);
        return;
    }
    // A kind "I" folder gets the supplementary tables, and the spreadsheet frame lets go of its
    // folder.
    if (pasta != nullptr && pasta->tipoPasta() == QLatin1String("I")) {
        pastaPlanilha_->definePasta(nullptr);
        infComp_->vincula(pasta);
        pilhaPlanilha_->setCurrentWidget(infComp_);
        return;
    }
    infComp_->vincula(nullptr);
    if (pasta != nullptr && pasta->ehPlanilha()) {
        // The frame is made current before it is bound and shown.
        pilhaPlanilha_->setCurrentWidget(pastaPlanilha_);
        pastaPlanilha_->definePasta(pasta);
        // Shows itself only when the folder has rows and columns (an empty page otherwise).
        pastaPlanilha_->mostra();
        return;
    }
    pastaPlanilha_->definePasta(nullptr);
    pilhaPlanilha_->setCurrentWidget(semPlanilha_);
}

void TfrmTavro::vaiParaNodo(const TNodo* nodo) {
    const int posicao = declaracao().arvore().posicao(nodo);
    const QModelIndex raiz = modelo_->indicePosicao(0);
    // Every top-level branch under the root (position 0) is collapsed, so only the path to the
    // target ends up open.
    for (int i = 0; i < modelo_->rowCount(raiz); ++i) {
        arvore_->recolheTudo(modelo_->index(i, 0, raiz));
    }
    arvore_->selecionaPosicao(posicao);
    arvore_->expand(modelo_->indicePosicao(posicao));
}

void TfrmTavro::mostraConsolidadas() {
    TArvore& a = declaracao().arvore();
    a.defineMostraConsolidadas(!a.mostraConsolidadas());
    arvore_->expand(modelo_->indicePosicao(0));
    // Selects the second-to-last position. Example: with 40 nodes in the tree, position 38 is
    // selected.
    arvore_->selecionaPosicao(a.quantidade() - 2);
}

void TfrmTavro::inicializaDadosTeste() {
    InicializaDadosTeste(declaracao().gerais());
    // The fields are reloaded before the declaration is marked changed.
    carregaDaDeclaracao();
    declaracao().marcaAlteracao();
}

void TfrmTavro::mostraSobre() {
    TfrmSobre sobre(ambiente_.versaoPrograma, DataDoExecutavel(), this);
    sobre.exec();
}

void TfrmTavro::closeEvent(QCloseEvent* evento) {
    // Commits what is being typed first, so the save prompt sees it.
    confirmaEdicaoPendente();
    // When refused, the event is ignored and the window stays open with a fresh state. The
    // geometry is saved and the log line written only when the close goes ahead.
    if (!ConfirmaEncerramento(declaracao(), ganchos_.salvar)) {
        AtualizaEstadoAcoes();
        evento->ignore();
        return;
    }
    guardaGeometria();
    GravaLog(LinhaFimExecucao);
    evento->accept();
}

}  // namespace tavro
