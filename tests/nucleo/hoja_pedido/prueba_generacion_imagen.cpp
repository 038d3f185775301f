// La imagen de cada producto del catálogo digital (f_img_compa) y la imagen de reserva.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "nucleo/hoja_pedido/imagen_catalogo.h"
#include "sesion_prueba.h"

namespace veldra::nucleo {
namespace {

namespace fs = std::filesystem;

TEST(ImagenCatalogo, LaUltimaExtensionQueExisteGana) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> archivos;  // en la carpeta de imágenes
        std::string extensiones;            // c_img_compa
        std::string pedida;
        std::string esperada;  // "" es la imagen de reserva
    };
    const Caso casos[] = {
        {"jpg y png: la png", {"123.jpg", "123.png"}, "jpg,png", "123", "123.png"},
        {"solo jpg", {"123.jpg"}, "jpg,png", "123", "123.jpg"},
        {"ninguna", {"124.jpg"}, "jpg,png", "123", ""},
        {"el orden de la lista manda", {"123.jpg", "123.png"}, "png,jpg", "123", "123.jpg"},
        {"blancos alrededor del nombre y de las extensiones",
         {"123.png"},
         " jpg , png ",
         "  123   ",
         "123.png"},
        {"sin distinguir mayúsculas, como en Windows",
         {"0000123.JPG"},
         "jpg",
         "0000123",
         "0000123.JPG"},
        {"una carpeta con nombre de imagen no es una imagen", {"123.png/"}, "jpg,png", "123", ""},
        {"sin extensiones", {"123.jpg"}, "", "123", ""},
        {"sin nombre", {".jpg"}, "jpg", "  ", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::SesionPrueba sp;
        const std::string imagenes = sp.carpeta / "imagenes/";
        fs::create_directories(imagenes);
        for (const auto& a : c.archivos) {
            if (a.back() == '/')
                fs::create_directories(imagenes + a);
            else
                std::ofstream(imagenes + a) << "imagen";
        }
        sp.sesion->g.c_cimagen = imagenes;
        sp.sesion->g.c_img_compa = c.extensiones;
        const std::string esperada =
            c.esperada.empty() ? imagen_no_disponible(*sp.sesion) : imagenes + c.esperada;
        EXPECT_EQ(f_img_compa(*sp.sesion, c.pedida), esperada);
        // Con la carpeta leída una vez (el catálogo de miles de productos), lo mismo.
        EXPECT_EQ(f_img_compa(*sp.sesion, c.pedida, CarpetaImagenes(*sp.sesion)), esperada);
    }
}

TEST(ImagenCatalogo, CarpetaDeImagenesSinSeparadorORelativa) {
    pruebas::SesionPrueba sp;
    fs::create_directories(sp.app("fotos"));
    std::ofstream(sp.app("fotos/9.png")) << "imagen";
    sp.sesion->g.c_img_compa = "png";
    for (const std::string& carpeta :
         std::vector<std::string>{"fotos", "fotos/", "fotos\\", sp.app("fotos")}) {
        sp.sesion->g.c_cimagen = carpeta;
        EXPECT_EQ(f_img_compa(*sp.sesion, "9"), sp.app("fotos/9.png")) << carpeta;
    }
}

TEST(ImagenCatalogo, ReservaInstaladaOLaDeLaCarpetaDeLaAplicacion) {
    pruebas::SesionPrueba sp;
    // Sin instalar: la de la carpeta de la aplicación, aunque no exista, para que el
    // catálogo la nombre.
    EXPECT_EQ(imagen_no_disponible(*sp.sesion), sp.app("IMAGEN/imagen-no-disponible.jpg"));
    fs::create_directories(sp.carpeta / "instalado/IMAGEN");
    std::ofstream(sp.carpeta / "instalado/IMAGEN/imagen-no-disponible.jpg") << "reserva";
    EXPECT_EQ(imagen_no_disponible(*sp.sesion),
              sp.carpeta / "instalado/IMAGEN/imagen-no-disponible.jpg");
    // La de la carpeta de la aplicación se mira primero.
    fs::create_directories(sp.app("IMAGEN"));
    std::ofstream(sp.app("IMAGEN/imagen-no-disponible.jpg")) << "propia";
    EXPECT_EQ(imagen_no_disponible(*sp.sesion), sp.app("IMAGEN/imagen-no-disponible.jpg"));
    sp.sesion->g.c_img_compa = "jpg";
    EXPECT_EQ(f_img_compa(*sp.sesion, "no-existe"), sp.app("IMAGEN/imagen-no-disponible.jpg"));
}

}  // namespace
}  // namespace veldra::nucleo
