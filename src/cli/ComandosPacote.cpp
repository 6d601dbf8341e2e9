/*
 * Wraps the transmission library's encryption and package functions as subcommands, taking
 * positional arguments by index. Each returns SaidaSucesso once its call returns.
 */
#include "cli/ComandosPacote.h"

#include "transmission/Criptografia.h"
#include "transmission/Pacote.h"

namespace tavro::cli {

int ExecutaCifrar(const QStringList& argumentos, Contexto&) {
    // The third argument is passed as an empty QString.
    CriptografaArquivo(argumentos.at(0), argumentos.at(1), QString());
    return SaidaSucesso;
}

int ExecutaDecifrar(const QStringList& argumentos, Contexto&) {
    DescriptografaArquivo(argumentos.at(0), argumentos.at(1), QString());
    return SaidaSucesso;
}

int ExecutaCifrarTexto(const QStringList& argumentos, Contexto& contexto) {
    // The text variants print their result on standard output followed by a line break.
    contexto.saida << CriptografaTexto(argumentos.at(0)) << '\n';
    return SaidaSucesso;
}

int ExecutaDecifrarTexto(const QStringList& argumentos, Contexto& contexto) {
    contexto.saida << DescriptografaTexto(argumentos.at(0)) << '\n';
    return SaidaSucesso;
}

int ExecutaEmpacotar(const QStringList& argumentos, Contexto&) {
    // Every argument after the package name is a file to pack.
    EmpacotaArquivos(argumentos.at(0), argumentos.mid(1));
    return SaidaSucesso;
}

int ExecutaDesempacotar(const QStringList& argumentos, Contexto& contexto) {
    QStringList extraidos;
    // DesempacotaArquivos fills extraidos with the files it wrote, and they are then listed one
    // per line.
    DesempacotaArquivos(argumentos.at(0), argumentos.at(1), &extraidos);
    for (const QString& arquivo : extraidos) {
        contexto.saida << arquivo << '\n';
    }
    return SaidaSucesso;
}

}  // namespace tavro::cli
