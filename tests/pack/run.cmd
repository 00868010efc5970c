@echo off
rem Runs every Windows-side test suite in this folder, one after the other, and writes what they
rem print to test-results.txt beside this file: attach that file to an issue. Leave the mouse and
rem the keyboard alone while it runs (a few minutes): some tests click, type and take the foreground.
setlocal EnableDelayedExpansion
cd /d "%~dp0"
rem The suites start the program and its probe, and read the converted templates, from here.
set "QUORVEL_TEST_INPUTS=%~dp0"
set "QUORVEL_TEST_INPUTS=%QUORVEL_TEST_INPUTS:~0,-1%"
set "results=%~dp0test-results.txt"
set passed=0
set failed=0
set "failures="
rem One redirection per command: Wine's cmd redirects no parenthesised block.
> "%results%" echo Quorvel Windows-side test suites, %date% %time%
>> "%results%" ver
>> "%results%" reg query "HKLM\SYSTEM\CurrentControlSet\Control\Nls\CodePage" /v ACP
reg query "HKLM\Software\Wine" >nul 2>&1 && >> "%results%" echo Running under Wine.
>> "%results%" echo.
for %%s in (*_test.exe) do (
  echo %%s
  >> "%results%" echo ===== %%s
  "%%s" >> "%results%" 2>&1
  set code=!errorlevel!
  if !code! equ 0 (
    set /a passed+=1
  ) else (
    set /a failed+=1
    set "failures=!failures! %%s"
    >> "%results%" echo ===== %%s FAILED with exit code !code!
    echo   FAILED with exit code !code!
  )
  >> "%results%" echo.
)
set "summary=!passed! suites passed, !failed! failed."
if !failed! neq 0 set "summary=!summary! Failed:!failures!"
>> "%results%" echo !summary!
echo !summary!
echo Results: %results%
if !failed! neq 0 exit /b 1
exit /b 0
