/*
 * Works out the program's folder, executable name, settings file and version, and describes an
 * operating-system version record. Paths come from the executable's canonical path, which is
 * resolved once through /proc/self/exe, unless TAVRO_HOME names the folder; ArquivoIni joins
 * PastaPrograma and NomeBaseExecutavel.
 */
#include "base/Plataforma.h"

#include "base/Versao.h"

#include <QDir>
#include <QFileInfo>

namespace tavro {

namespace {

QString ComBarra(QString pasta) {
    if (!pasta.endsWith(QLatin1Char('/'))) {
        pasta.append(QLatin1Char('/'));
    }
    return pasta;
}

}  // namespace

QString CaminhoExecutavel() {
    // Resolved on the first call and kept for the run; a link that cannot be resolved gives an
    // empty path.
    static const QString caminho = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return caminho;
}

QString PastaPrograma() {
    // A relative TAVRO_HOME is taken against the current folder, with "." and ".." parts cleaned
    // out.
    const QString home = qEnvironmentVariable("TAVRO_HOME");
    if (!home.isEmpty()) {
        return ComBarra(QDir::cleanPath(QDir(home).absolutePath()));
    }
    return ComBarra(QFileInfo(CaminhoExecutavel()).absolutePath());
}

QString NomeExecutavel() {
    return QFileInfo(CaminhoExecutavel()).fileName().trimmed();
}

QString NomeBaseExecutavel() {
    const QString nome = NomeExecutavel();
    // The name is cut at the first dot, not the last: "tavro.bin.x" gives "tavro".
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    return ponto < 0 ? nome : nome.left(ponto);
}

QString ArquivoIni() {
    return PastaPrograma() + NomeBaseExecutavel() + QStringLiteral(".ini");
}

QString VersaoPrograma(bool comCompilacao) {
    QString v = QStringLiteral("%1.%2.%3").arg(VersaoMaior).arg(VersaoMenor).arg(VersaoRevisao);
    if (comCompilacao) {
        v += QStringLiteral(".%1").arg(VersaoCompilacao);
    }
    return v;
}

QString VersaoArquivo(const QString& caminho, bool comCompilacao) {
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    // Comparing canonical paths lets a symbolic link to the running executable still match. A path
    // that does not exist canonicalizes to empty and gives "disabled".
    if (alvo.isEmpty() || alvo != CaminhoExecutavel()) {
        return QStringLiteral("disabled");
    }
    const QString v = VersaoPrograma(comCompilacao);
    return v.isEmpty() ? QStringLiteral("not available") : v;
}

// A Win9x minor version other than 0, 10 and 90 gives "Desconhecido". An unknown WinNT version
// keeps "Desconhecido" but still gets " - " and the service pack appended.
QString DescricaoSistemaOperacional(const VersaoSistema& v) {
    QString texto = QStringLiteral("Desconhecido");
    switch (v.plataforma) {
        case VersaoSistema::Win32s:
            return QStringLiteral("Windows 3.11");
        case VersaoSistema::Win9x:
            if (v.menor == 0) {
                return QStringLiteral("Windows 95");
            }
            if (v.menor == 10) {
                const bool se =
                    v.servicePack.size() >= 2 && v.servicePack.at(1) == QLatin1Char('A');
                return se ? QStringLiteral("Windows 98 SE") : QStringLiteral("Windows 98");
            }
            if (v.menor == 90) {
                return QStringLiteral("Windows ME");
            }
            return texto;
        case VersaoSistema::WinNT:
            if (v.maior == 3 || v.maior == 4) {
                texto = QStringLiteral("Windows NT %1.%2").arg(v.maior).arg(v.menor);
            } else if (v.maior == 5 && v.menor == 0) {
                texto = QStringLiteral("Windows 2000");
            } else if (v.maior == 5 && v.menor == 1) {
                texto = QStringLiteral("Windows XP");
            } else if (v.maior == 5 && v.menor == 2) {
                texto = QStringLiteral("Windows Server 2003");
            }
            if (!v.servicePack.isEmpty()) {
                texto += QStringLiteral(" - ") + v.servicePack;
            }
            return texto;
        case VersaoSistema::Outra:
            break;
    }
    return texto;
}

QString DescricaoSistemaOperacional() {
    // A default record has plataforma Outra, so the switch breaks out and "Desconhecido" is
    // returned.
    return DescricaoSistemaOperacional(VersaoSistema{});
}

}  // namespace tavro
