#include "shell/ui/InteracaoGui.h"

#include "shell/ui/EsperaStatus.h"
#include "shell/ui/ExibeMensagemUsuario.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tavro {

namespace {

QMessageBox::Icon IconeQt(Icone icone) {
    switch (icone) {
        case Icone::Informacao:
            return QMessageBox::Information;
        case Icone::Aviso:
            return QMessageBox::Warning;
        case Icone::Erro:
            return QMessageBox::Critical;
        case Icone::Pergunta:
            return QMessageBox::Question;
        case Icone::Nenhum:
            break;
    }
    return QMessageBox::NoIcon;
}

QString Titulo(const QString& titulo) {
    if (!titulo.isEmpty()) {
        return titulo;
    }
    const QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("TAVRO") : t;
}

}  // namespace

InteracaoGui::InteracaoGui(QWidget* janela) : janela_(janela) {}

InteracaoGui::~InteracaoGui() = default;

QWidget* InteracaoGui::dono() const {
    // While the main window is disabled for the wait window, boxes belong to the wait window:
    // a box owned by a disabled window would be disabled too.
    return espera_ ? static_cast<QWidget*>(espera_.get()) : janela_;
}

namespace {

// The answer of a question closed with Esc or the window's close button: the one that changes
// nothing.
Resposta RespostaAoFechar(Botoes botoes) {
    switch (botoes) {
        case Botoes::Ok:
            return Resposta::Ok;
        case Botoes::SimNao:
        case Botoes::SimNaoSimParaTodos:
        case Botoes::SimNaoTodos:
            return Resposta::Nao;
        default:
            return Resposta::Cancelar;
    }
}

}  // namespace

Resposta InteracaoGui::pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao) {
    QMessageBox caixa(IconeQt(icone), Titulo(titulo_), QuebrasDeLinha(texto), QMessageBox::NoButton,
                      dono());
    struct Opcao {
        Resposta resposta;
        const char* rotulo;
        QMessageBox::ButtonRole papel;
    };
    static const Opcao sim{Resposta::Sim, "&Sim", QMessageBox::YesRole};
    static const Opcao nao{Resposta::Nao, "&Não", QMessageBox::NoRole};
    static const Opcao ok{Resposta::Ok, "OK", QMessageBox::AcceptRole};
    static const Opcao cancelar{Resposta::Cancelar, "Cancelar", QMessageBox::RejectRole};
    static const Opcao todos{Resposta::SimParaTodos, "Sim para &Todos", QMessageBox::YesRole};
    static const Opcao nenhum{Resposta::NaoParaTodos, "Não para T&odos", QMessageBox::NoRole};
    std::vector<Opcao> opcoes;
    switch (botoes) {
        case Botoes::Ok:
            opcoes = {ok};
            break;
        case Botoes::OkCancelar:
            opcoes = {ok, cancelar};
            break;
        case Botoes::SimNao:
            opcoes = {sim, nao};
            break;
        case Botoes::SimNaoCancelar:
            opcoes = {sim, nao, cancelar};
            break;
        case Botoes::SimNaoSimParaTodos:
            opcoes = {sim, todos, nao};
            break;
        case Botoes::SimNaoTodos:
            opcoes = {sim, nao, nenhum, todos};
            break;
    }
    std::vector<std::pair<QAbstractButton*, Resposta>> botoesCriados;
    for (const Opcao& o : opcoes) {
        QPushButton* b = caixa.addButton(QString::fromUtf8(o.rotulo), o.papel);
        botoesCriados.emplace_back(b, o.resposta);
        if (o.resposta == padrao) {
            caixa.setDefaultButton(b);
        }
    }
    // Esc answers as the close button does (below). Qt picks an escape button by itself only
    // when one button has the role, so with "Não" and "Não para Todos" Esc did nothing.
    const Resposta aoFechar = RespostaAoFechar(botoes);
    for (const auto& [botao, resposta] : botoesCriados) {
        if (resposta == aoFechar) {
            caixa.setEscapeButton(botao);
        }
    }
    caixa.exec();
    for (const auto& [botao, resposta] : botoesCriados) {
        if (caixa.clickedButton() == botao) {
            return resposta;
        }
    }
    return aoFechar;
}

void InteracaoGui::mensagem(Icone icone, const QString& texto) {
    QMessageBox caixa(IconeQt(icone), Titulo(titulo_), QuebrasDeLinha(texto), QMessageBox::Ok,
                      dono());
    caixa.exec();
}

QString InteracaoGui::escolheArquivoAbrir(const QString& titulo, const QString& pasta,
                                          const QString& filtro) {
    return QFileDialog::getOpenFileName(dono(), titulo, pasta, filtro);
}

QString InteracaoGui::escolheArquivoSalvar(const QString& titulo, const QString& caminhoSugerido,
                                           const QString& filtro) {
    return QFileDialog::getSaveFileName(dono(), titulo, caminhoSugerido, filtro);
}

QString InteracaoGui::escolheArquivoSalvarSemConfirmar(const QString& titulo,
                                                       const QString& caminhoSugerido,
                                                       const QString& filtro) {
    return QFileDialog::getSaveFileName(dono(), titulo, caminhoSugerido, filtro, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool InteracaoGui::exibeAviso(const QString& texto, bool ofereceEscolha, bool temporizado,
                              bool sempreExibir) {
    TfrmExibeMensagemUsuario aviso(texto, ofereceEscolha, temporizado, sempreExibir, janela_);
    aviso.exec();
    return aviso.sempreExibir();
}

void InteracaoGui::mostraStatus(const QString& texto) {
    if (!status_) {
        status_ = std::make_unique<TfrmStatus>(janela_);
        if (janela_ != nullptr) {
            janela_->setEnabled(false);
        }
    }
    MostraStatus(status_.get(), texto);
}

void InteracaoGui::fechaStatus() {
    // The status window took the activation from the main window; it goes back there, so the
    // focus the operation gives a field at its end reaches it.
    const bool ativa = status_ && QApplication::activeWindow() == status_.get();
    if (status_) {
        status_->close();
        status_.reset();
    }
    if (janela_ != nullptr) {
        janela_->setEnabled(true);
        if (ativa) {
            janela_->activateWindow();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
}

void InteracaoGui::abreEspera(const QString& titulo, const QString& texto,
                              std::function<void()> aoCancelar) {
    // A window of its own, not a child of the main window: it stays usable while the main
    // window is disabled, and it blocks every other window (and their close boxes) until the
    // long operation ends.
    espera_ = std::make_unique<TfrmEspera>(titulo, texto, std::move(aoCancelar), nullptr);
    espera_->setWindowModality(Qt::ApplicationModal);
    if (janela_ != nullptr) {
        janela_->setEnabled(false);
    }
    espera_->show();
    QApplication::processEvents();
}

void InteracaoGui::processaPendentes() {
    QApplication::processEvents();
}

void InteracaoGui::fechaEspera() {
    const bool aberta = espera_ != nullptr;
    espera_.reset();
    if (aberta && janela_ != nullptr) {
        janela_->setEnabled(true);
    }
}

}  // namespace tavro
