#pragma once
// The one way the core talks to the user: questions with given buttons, error, warning and
// information boxes, and the choice of a file to open or save. The window program installs
// message boxes and file dialogs; the command-line tool answers from its options; tests answer
// from a script and fail on any question they did not expect.
//
// It also carries the non-dialog communication: the timed notice (filling hints, advisories),
// the status window of long operations and the wait window with its cancel button.
//
// Texts may hold "\r\n" or "\r" line breaks; the implementation shows them as line breaks.

#include <QString>

#include <functional>

namespace tavro {

enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };
// SimNaoSimParaTodos: "Sim", "Sim para Todos" and "Não", for an action that may be applied to
// one item or to all of them at once; SimNaoTodos adds "Não para Todos".
enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar, SimNaoSimParaTodos, SimNaoTodos };
enum class Resposta { Ok, Cancelar, Sim, Nao, SimParaTodos, NaoParaTodos };

class InteracaoUsuario {
public:
    virtual ~InteracaoUsuario() = default;

    virtual Resposta pergunta(const QString& texto, Botoes botoes, Icone icone,
                              Resposta padrao) = 0;
    virtual void mensagem(Icone icone, const QString& texto) = 0;
    // The chosen path, or "" when the user cancels. `filtro` uses the "Name (*.ext);;..." form.
    virtual QString escolheArquivoAbrir(const QString& titulo, const QString& pasta,
                                        const QString& filtro) = 0;
    virtual QString escolheArquivoSalvar(const QString& titulo, const QString& caminhoSugerido,
                                         const QString& filtro) = 0;
    // The same for a caller that asks itself before replacing an existing file (so the user is
    // not asked twice); by default the plain choice.
    virtual QString escolheArquivoSalvarSemConfirmar(const QString& titulo,
                                                     const QString& caminhoSugerido,
                                                     const QString& filtro) {
        return escolheArquivoSalvar(titulo, caminhoSugerido, filtro);
    }

    // The notice window: `texto` in a read-only area, OK held back for a countdown when
    // `temporizado`, and the check box "Sempre exibir este aviso" (starting at `sempreExibir`)
    // when `ofereceEscolha`. Returns the check box's final state (or `sempreExibir` unchanged).
    virtual bool exibeAviso(const QString& texto, bool ofereceEscolha, bool temporizado,
                            bool sempreExibir);

    // The status window of a long operation: shown (or its text replaced) by mostraStatus, with
    // the main window disabled, until fechaStatus.
    virtual void mostraStatus(const QString& texto) { (void)texto; }
    virtual void fechaStatus() {}
    // The wait window with its cancel button; processaPendentes lets pending window messages
    // run, which is when a click on Cancel calls `aoCancelar`.
    virtual void abreEspera(const QString& titulo, const QString& texto,
                            std::function<void()> aoCancelar) {
        (void)titulo;
        (void)texto;
        (void)aoCancelar;
    }
    virtual void processaPendentes() {}
    virtual void fechaEspera() {}

    Resposta pergunta(const QString& texto, Botoes botoes) {
        return pergunta(texto, botoes, Icone::Pergunta, PrimeiroBotao(botoes));
    }
    bool confirma(const QString& texto) { return pergunta(texto, Botoes::SimNao) == Resposta::Sim; }
    void erro(const QString& texto) { mensagem(Icone::Erro, texto); }
    void aviso(const QString& texto) { mensagem(Icone::Aviso, texto); }
    void informacao(const QString& texto) { mensagem(Icone::Informacao, texto); }

    static Resposta PrimeiroBotao(Botoes botoes);
};

// Writes messages to standard error and answers every question with a fixed policy
// (the default button unless told otherwise); never chooses a file.
class InteracaoConsole : public InteracaoUsuario {
public:
    enum class Politica { Padrao, SempreSim, SempreNao };
    explicit InteracaoConsole(Politica politica = Politica::Padrao) : politica_(politica) {}
    void definePolitica(Politica politica) { politica_ = politica; }

    Resposta pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao) override;
    void mensagem(Icone icone, const QString& texto) override;
    QString escolheArquivoAbrir(const QString&, const QString&, const QString&) override {
        return QString();
    }
    QString escolheArquivoSalvar(const QString&, const QString&, const QString&) override {
        return QString();
    }

private:
    Politica politica_;
};

// The interaction in use; a console one until the program installs its own.
InteracaoUsuario& Interacao();

// Shows the status window for the lifetime of the object.
class StatusAberto {
public:
    explicit StatusAberto(const QString& texto) { Interacao().mostraStatus(texto); }
    ~StatusAberto() { Interacao().fechaStatus(); }
    StatusAberto(const StatusAberto&) = delete;
    StatusAberto& operator=(const StatusAberto&) = delete;
};

// Installs `interacao` (not owned); nullptr puts the console one back.
void DefineInteracao(InteracaoUsuario* interacao);

// With `levanta`, raises Excecao with the message; otherwise shows it in an error box.
void MostraErro(const QString& mensagem, bool levanta);

// "\r\n" and lone "\r" as "\n", for display.
QString QuebrasDeLinha(const QString& texto);

}  // namespace tavro
