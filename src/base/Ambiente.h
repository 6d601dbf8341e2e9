#pragma once
// The working environment of one run: the program's folders, the private work folder that
// receives the unpacked tables, and the debug mode.
//
// The work folder exists from PreparaAmbiente until EncerraAmbiente, which removes it with
// everything inside it (sub-folders an extracted package may have created included). Each run
// has its own, so two copies of the program never share unpacked files.

#include "base/Excecao.h"

#include <QString>
#include <QStringList>

namespace tavro {

struct Ambiente {
    QString pastaPrograma;   // the program folder, ending in "/"
    QString pastaArquivos;   // declaration files: program folder + "Arquivos_<year>/"
    QString pastaMetadados;  // metadata packages: program folder + "Metadados_Mun_<year>/"
    QString pastaTrabalho;   // private to this run: "<temporary folder>/TMP<n>/"
    QString arquivoIni;      // the settings file: program folder + "tavro.ini" ("": none kept)
    bool modoDepuracao = false;
    QString versaoPrograma;  // major.minor.release
};

// A start-up step that cannot go on: the log line is written, the box text shown, and the
// program ends without the main window becoming usable.
class EParadaInicio : public Excecao {
public:
    EParadaInicio(QString linhaLog, QString textoCaixa)
        : Excecao(std::move(textoCaixa)), linhaLog_(std::move(linhaLog)) {}
    const QString& linhaLog() const { return linhaLog_; }
    const char* nomeClasse() const override { return "EParadaInicio"; }

private:
    QString linhaLog_;
};

// True when one of the arguments equals DEBUG in any letter case.
bool ModoDepuracaoPedido(const QStringList& argumentos);

// Folders, debug mode and the work folder. `argumentos` excludes the program name.
// Raises EParadaInicio when the work folder cannot be created.
Ambiente PreparaAmbiente(const QStringList& argumentos);

// Removes the work folder and everything in it.
void EncerraAmbiente(Ambiente& ambiente);

// Logs the stop's line and shows its text in an error box.
void InformaParada(const EParadaInicio& parada);

}  // namespace tavro
