# The five asset files the game reads from pliki/ (window/scene.h names each path): the one list
# of them for every build, package and archive.
set(DRIFTLE_ASSET_FONT czcionka.ttf)
set(DRIFTLE_ASSET_IMAGES tlo1.png tlo2.png claw.png bezczynny.png)
set(DRIFTLE_ASSET_NAMES ${DRIFTLE_ASSET_FONT} ${DRIFTLE_ASSET_IMAGES})
