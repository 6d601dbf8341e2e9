#pragma once
// The window program's user interaction: standard message boxes and file dialogs.

#include "base/InteracaoUsuario.h"

#include <memory>

class QWidget;

namespace tavro {

class TfrmEspera;
class TfrmStatus;

class InteracaoGui : public InteracaoUsuario {
public:
    explicit InteracaoGui(QWidget* janela = nullptr);
    void defineJanela(QWidget* janela) { janela_ = janela; }
    // The title of the boxes; the application's name until the main window gives its own.
    void defineTitulo(const QString& titulo) { titulo_ = titulo; }

    Resposta pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao) override;
    void mensagem(Icone icone, const QString& texto) override;
    QString escolheArquivoAbrir(const QString& titulo, const QString& pasta,
                                const QString& filtro) override;
    QString escolheArquivoSalvar(const QString& titulo, const QString& caminhoSugerido,
                                 const QString& filtro) override;
    QString escolheArquivoSalvarSemConfirmar(const QString& titulo, const QString& caminhoSugerido,
                                             const QString& filtro) override;
    bool exibeAviso(const QString& texto, bool ofereceEscolha, bool temporizado,
                    bool sempreExibir) override;
    void mostraStatus(const QString& texto) override;
    void fechaStatus() override;
    void abreEspera(const QString& titulo, const QString& texto,
                    std::function<void()> aoCancelar) override;
    void processaPendentes() override;
    void fechaEspera() override;

    ~InteracaoGui() override;

private:
    // The window that owns boxes and dialogs now.
    QWidget* dono() const;

    QWidget* janela_;
    QString titulo_;
    std::unique_ptr<TfrmStatus> status_;
    std::unique_ptr<TfrmEspera> espera_;
};

}  // namespace tavro
