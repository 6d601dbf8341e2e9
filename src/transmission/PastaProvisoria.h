#pragma once
// A fresh "TMP<n>/" folder inside the program's temporary folder, removed with everything in
// it when the object goes out of scope, failure or not.

#include <QString>

#include <memory>

class QLockFile;

namespace tavro {

class PastaProvisoria {
public:
    // Raises Excecao "Não foi possível criar o diretório <path>." when it cannot be created.
    PastaProvisoria();
    ~PastaProvisoria();
    PastaProvisoria(const PastaProvisoria&) = delete;
    PastaProvisoria& operator=(const PastaProvisoria&) = delete;

    // Ends with "/".
    const QString& caminho() const { return caminho_; }

private:
    QString caminho_;
    std::unique_ptr<QLockFile> trava_;  // other runs see the folder in use
};

}  // namespace tavro
