#pragma once
// The program's settings files (tavro.ini, Proxy.ini): read by key, and changed key by key
// without touching anything else in the file.
//
// These files are also edited by hand, by whoever deploys the program, often on Windows: they
// carry comments, CR LF line ends, Windows-1252 accents ("Ministério") and values with commas
// or semicolons. A general settings library rewrites the whole file on every change, dropping
// comments and damaging what it did not read as UTF-8; here a change replaces only its own line.
//
// Invariants:
// - Sections and keys match without regard to case; the first of repeated keys is the one read
//   and changed.
// - A line not changed is written back byte for byte; the file keeps its encoding (UTF-8, with
//   or without a BOM, or Windows-1252) unless a new value cannot be written in Windows-1252,
//   when the whole file becomes UTF-8; it keeps its line ends.
// - A value is the text after the first "=", trimmed; one in double quotes (as older versions
//   of this program wrote some) loses them and its \" \\ \n \r \t escapes. ";" and "," inside
//   a value are part of it.
// - Writing is atomic (temporary file then rename) and refused when the file exists but could
//   not be read, so a settings file is never replaced by one that lost its contents.

#include <QAnyStringView>
#include <QByteArray>
#include <QString>

#include <vector>

namespace tavro {

class ArquivoConfiguracoes {
public:
    // A missing file is empty; one that cannot be read is empty and cannot be written back.
    static ArquivoConfiguracoes Le(const QString& caminho);
    static ArquivoConfiguracoes DeBytes(const QByteArray& bytes);

    // The value, or `padrao` when the section or the key is missing.
    QString valor(QAnyStringView secao, QAnyStringView chave,
                  const QString& padrao = QString()) const;
    // Replaces the value in its line, or adds the key at the end of its section (the section at
    // the end of the file).
    void defineValor(QAnyStringView secao, QAnyStringView chave, const QString& valor);

    QByteArray bytes() const;
    // Writes the file atomically; on failure returns false with the reason in `erro` (in
    // Portuguese) and leaves the file as it was.
    bool grava(const QString& caminho, QString* erro = nullptr) const;

private:
    struct Linha {
        QByteArray bruta;  // as read, with its CR but without its LF
        QString texto;
        bool mudada;  // written from `texto` instead of `bruta`
    };
    // The line of `chave` in `secao`, and the line after which a new key of that section goes
    // (-1 when the section is missing).
    struct Posicao {
        int chave = -1;
        int fimSecao = -1;
    };
    Posicao procura(QStringView secao, QStringView chave) const;

    std::vector<Linha> linhas_;
    QByteArray quebra_ = "\r\n";
    bool terminaComQuebra_ = true;
    bool bom_ = false;
    bool windows1252_ = false;
    bool legivel_ = true;
};

}  // namespace tavro
