#pragma once
// What the program knows of its platform: where it is installed, its own version, and the
// operating-system description written into every declaration file.
//
// Folder paths returned here always end with "/".

#include <QString>

namespace tavro {

// The executable's folder, unless the environment variable TAVRO_HOME names another one
// (an installed copy keeps its data where it may write).
QString PastaPrograma();
// The executable's file name ("tavro") and that name up to its first dot.
QString NomeExecutavel();
QString NomeBaseExecutavel();
QString CaminhoExecutavel();
// The settings file: program folder + executable name up to its first dot + ".ini".
QString ArquivoIni();

// The program's own version, compiled in: "1.1.0" or, with the build, "1.1.0.1".
QString VersaoPrograma(bool comCompilacao);
// The version of the executable at `caminho`: only the running program carries one here, so
// any other file gives "disabled" (no version information), as a file without one would.
QString VersaoArquivo(const QString& caminho, bool comCompilacao);

// The platform's version record, as the operating system reports it.
struct VersaoSistema {
    enum Plataforma { Win32s = 0, Win9x = 1, WinNT = 2, Outra = -1 };
    Plataforma plataforma = Outra;
    int maior = 0;
    int menor = 0;
    QString servicePack;
};

QString DescricaoSistemaOperacional(const VersaoSistema& versao);
// The running system; on Linux the record says "other platform": "Desconhecido".
QString DescricaoSistemaOperacional();

}  // namespace tavro
