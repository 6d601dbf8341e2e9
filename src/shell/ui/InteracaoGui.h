#pragma once
// The window program's user interaction: standard message boxes and file dialogs.

#include "shell/InteracaoUsuario.h"

class QWidget;

namespace tavro {

class InteracaoGui : public InteracaoUsuario {
public:
    explicit InteracaoGui(QWidget* janela = nullptr) : janela_(janela) {}
    void defineJanela(QWidget* janela) { janela_ = janela; }

    Resposta pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao) override;
    void mensagem(Icone icone, const QString& texto) override;
    QString escolheArquivoAbrir(const QString& titulo, const QString& pasta,
                                const QString& filtro) override;
    QString escolheArquivoSalvar(const QString& titulo, const QString& caminhoSugerido,
                                 const QString& filtro) override;

private:
    QWidget* janela_;
};

}  // namespace tavro
