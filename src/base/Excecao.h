#pragma once
// Exception classes of the program. Every failure raised by the file, zip, encryption and
// transmission layers carries a Portuguese message; some also carry a 32-bit code. The class
// name is part of what the event log records when start-up fails.

#include <QString>

#include <cstdint>
#include <exception>
#include <string>

namespace tavro {

// The general error: a message for the user.
class Excecao : public std::exception {
public:
    explicit Excecao(QString mensagem);
    const QString& mensagem() const { return mensagem_; }
    // Name written in log lines ("<classe>: <mensagem>").
    virtual const char* nomeClasse() const { return "Exception"; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString mensagem_;
    std::string utf8_;
};

// An error with an integer code (encryption, zip and transmission layers).
class ExcecaoComCodigo : public Excecao {
public:
    ExcecaoComCodigo(QString mensagem, std::int32_t codigo)
        : Excecao(std::move(mensagem)), codigo_(codigo) {}
    std::int32_t codigo() const { return codigo_; }

private:
    std::int32_t codigo_;
};

// A text that is not a number.
class EConversao : public Excecao {
public:
    using Excecao::Excecao;
    const char* nomeClasse() const override { return "EConvertError"; }
};

// Aborts the current user action without any further message (the user has already been told).
class EAbort : public Excecao {
public:
    EAbort() : Excecao(QStringLiteral("Operation aborted")) {}
    const char* nomeClasse() const override { return "EAbort"; }
};

// Message and class name of any exception, for log lines.
QString MensagemDe(const std::exception& e);
QString NomeClasseDe(const std::exception& e);

}  // namespace tavro
