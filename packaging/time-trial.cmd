@echo off
rem The time trial: driftle-demo race, started in the game's own folder, where pliki\ is.
cd /d "%~dp0"
driftle-demo.exe race %*
