<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Dialogs</name>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>MessageDisplay</name>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>нет дисплея, чтобы показать курс (не задан ни DISPLAY, ни WAYLAND_DISPLAY); --screenshot и --script работают и без него</source>
        <translation>there is no display to show the course on (neither DISPLAY nor WAYLAND_DISPLAY is set); --screenshot and --script run without one</translation>
    </message>
    <message>
        <source>не удаётся прочитать сценарий %1</source>
        <translation>cannot read the script %1</translation>
    </message>
    <message>
        <source>не удаётся записать %1</source>
        <translation>cannot write %1</translation>
    </message>
</context>
<context>
    <name>StartOptions</name>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and quit.</translation>
    </message>
    <message>
        <source>Показать версию и выйти.</source>
        <translation>Show the version and quit.</translation>
    </message>
    <message>
        <source>Открыть курс, записать главное окно в ФАЙЛ (PNG) и выйти.</source>
        <translation>Open the course, write the main window to FILE (PNG) and quit.</translation>
    </message>
    <message>
        <source>Выполнить действия пользователя из ФАЙЛА (по одному в строке) и выйти.</source>
        <translation>Run the user actions in FILE (one a line), then quit.</translation>
    </message>
    <message>
        <source>Сделать случайный выбор повторяемым (целое число).</source>
        <translation>Make every random draw repeatable (a whole number).</translation>
    </message>
    <message>
        <source>Отправить всё, что печатается, в ФАЙЛ PDF, без диалога.</source>
        <translation>Send every print of the run to FILE, a PDF, without a dialog.</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>указано больше одного курса: %1</source>
        <translation>more than one course given: %1</translation>
    </message>
    <message>
        <source>для --seed нужно целое число, а не %1</source>
        <translation>--seed needs a whole number, not %1</translation>
    </message>
    <message>
        <source>Использование: kvarnel [КУРС] [--screenshot ФАЙЛ] [--script ФАЙЛ [--seed N]] [--print-to ФАЙЛ.pdf]
Открывает школьный учебник КУРС: папку курса (в ней лежит interface.dat или
struct_main.txt) или её interface.dat; без КУРСА открывает демонстрационный курс.
--screenshot и --script работают без участия человека, и без дисплея, если его нет.
</source>
        <translation>usage: kvarnel [COURSE] [--screenshot FILE] [--script FILE [--seed N]] [--print-to FILE.pdf]
Opens the school textbook in COURSE: a course folder (holding interface.dat or
struct_main.txt) or its interface.dat; without COURSE, the demo course.
--screenshot and --script run unattended, without a display if there is none.
</translation>
    </message>
    <message>
        <source>Код выхода: 0 готово, 1 нет курса или дисплея, чтобы его показать, 2 ошибка в командной строке.</source>
        <translation>exit status: 0 done, 1 no course or no display to show it on, 2 usage error</translation>
    </message>
    <message>
        <source>нет ни файла, ни папки %1</source>
        <translation>there is no %1</translation>
    </message>
    <message>
        <source>%1 не курс: укажите папку курса или interface.dat в ней</source>
        <translation>%1 is no course: give its folder, or the interface.dat in it</translation>
    </message>
    <message>
        <source>папку %1 не удаётся прочитать</source>
        <translation>the folder %1 cannot be read</translation>
    </message>
    <message>
        <source>в папке %1 нет курса: нет ни interface.dat, ни struct_main.txt</source>
        <translation>the folder %1 holds no course: neither interface.dat nor struct_main.txt</translation>
    </message>
</context>
</TS>
