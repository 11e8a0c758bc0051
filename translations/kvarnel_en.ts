<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Description</name>
    <message>
        <source>Объектов больше %1: ещё %2 не созданы.</source>
        <translation>More than %1 objects: %2 more were not made.</translation>
    </message>
    <message>
        <source>Объект %1 не создан: он вложен глубже %2 уровней</source>
        <translation>The object %1 was not made: it is nested deeper than %2 levels</translation>
    </message>
    <message>
        <source>Объект %1 не создан: не найден его контейнер %2</source>
        <translation>The object %1 was not made: its container %2 was not found</translation>
    </message>
    <message>
        <source>... и ещё %1</source>
        <translation>... and %1 more</translation>
    </message>
    <message>
        <source>Недопустимое имя объекта: %1</source>
        <translation>Not a valid object name: %1</translation>
    </message>
    <message>
        <source>Объект с именем %1 уже есть</source>
        <translation>There is already an object named %1</translation>
    </message>
    <message>
        <source>Форма %1, %2</source>
        <translation>Form %1, %2</translation>
    </message>
    <message>
        <source>Объект %1, %2</source>
        <translation>Object %1, %2</translation>
    </message>
</context>
<context>
    <name>Diagram</name>
    <message>
        <source>%1: строк больше %2, остальные не показаны.</source>
        <translation>%1: more than %2 lines, the rest are not shown.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>Exam</name>
    <message>
        <source>Экзамен получился слишком большим: в него вошли не все вопросы.</source>
        <translation>The exam came out too large: not all questions are in it.</translation>
    </message>
    <message>
        <source>Оценка: %1 · %2 из %3</source>
        <translation>Mark: %1 · %2 of %3</translation>
    </message>
</context>
<context>
    <name>Executor</name>
    <message>
        <source>Команды вызывают друг друга без конца: %1</source>
        <translation>Commands call each other without end: %1</translation>
    </message>
    <message>
        <source>Окно %1 уже открыто: второе такое же не открывается.</source>
        <translation>The window %1 is already open: a second one like it does not open.</translation>
    </message>
</context>
<context>
    <name>Flash</name>
    <message>
        <source>Открыть в проигрывателе</source>
        <translation>Open in a player</translation>
    </message>
    <message>
        <source>Файл «%1» не удаётся показать: это не ролик Flash, или он повреждён.</source>
        <translation>The file “%1” cannot be shown: it is not a Flash movie, or it is damaged.</translation>
    </message>
    <message>
        <source>Ролик «%1» нельзя показать в этом окне: проигрыватель Flash на этом компьютере не установлен.</source>
        <translation>The movie “%1” cannot be shown in this window: no Flash player is installed on this computer.</translation>
    </message>
    <message>
        <source>Ролик «%1»: %2</source>
        <translation>The movie “%1”: %2</translation>
    </message>
    <message>
        <source>Ролик Flash не начал показываться за %1 с:</source>
        <translation>The Flash movie did not start within %1 s:</translation>
    </message>
    <message>
        <source>Проигрыватель роликов Flash остановился из-за ошибки:</source>
        <translation>The Flash movie player stopped on an error:</translation>
    </message>
    <message>
        <source>Проигрыватель роликов Flash (Ruffle) не установлен, ролик не может быть показан:</source>
        <translation>The Flash movie player (Ruffle) is not installed, the movie cannot be shown:</translation>
    </message>
    <message>
        <source>Не найден файл ролика Flash:</source>
        <translation>The Flash movie file was not found:</translation>
    </message>
    <message>
        <source>Ролик Flash лежит вне папки курса и не будет показан:</source>
        <translation>The Flash movie lies outside the course folder and will not be shown:</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл ролика Flash:</source>
        <translation>The Flash movie file could not be read:</translation>
    </message>
    <message>
        <source>Ролик Flash не может быть показан: %1</source>
        <translation>The Flash movie cannot be shown: %1</translation>
    </message>
    <message>
        <source>Проигрыватель роликов Flash не запустился:</source>
        <translation>The Flash movie player did not start:</translation>
    </message>
    <message>
        <source>Проигрыватель роликов Flash не смог показать ролик:</source>
        <translation>The Flash movie player could not show the movie:</translation>
    </message>
</context>
<context>
    <name>Form</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Свернуть</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>Развернуть</source>
        <translation>Maximise</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>FormWidgets</name>
    <message>
        <source>На странице слишком много полей ввода: показаны первые %1.</source>
        <translation>The page has too many input fields: the first %1 are shown.</translation>
    </message>
</context>
<context>
    <name>Grid</name>
    <message>
        <source>Таблица %1: %2</source>
        <translation>Table %1: %2</translation>
    </message>
    <message>
        <source>Таблица слишком велика для печати: в ней %1 ячеек, а напечатать можно не больше %2.</source>
        <translation>The table is too large to print: it has %1 cells, and at most %2 can be printed.</translation>
    </message>
    <message>
        <source>Таблица %1: размер %2 не годится: строк и столбцов не может быть меньше нуля, а ячеек больше %3</source>
        <translation>Table %1: the size %2 will not do: rows and columns cannot be fewer than zero, nor cells more than %3</translation>
    </message>
</context>
<context>
    <name>Image</name>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Рисунок JPEG (*.jpg);;Все файлы (*)</source>
        <translation>JPEG picture (*.jpg);;All files (*)</translation>
    </message>
    <message>
        <source>рисунок не удалось сжать</source>
        <translation>the picture could not be compressed</translation>
    </message>
    <message>
        <source>Не удалось сохранить рисунок в файл %1: %2</source>
        <translation>The picture could not be saved to the file %1: %2</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Журнал не записан: не удалось создать папку %1</source>
        <translation>The journal was not written: the folder %1 could not be made</translation>
    </message>
    <message>
        <source>Журнал не записан: папка %1 ведёт за пределы папки данных %2</source>
        <translation>The journal was not written: the folder %1 leads outside the data folder %2</translation>
    </message>
    <message>
        <source>Журнал не записан: %1 (%2); прежний журнал не тронут.</source>
        <translation>The journal was not written: %1 (%2); the journal as it was is kept.</translation>
    </message>
    <message>
        <source>Результат не записан в журнал: в %1 нет метки &lt;insert&gt;, куда вписываются строки.</source>
        <translation>The result was not written to the journal: %1 has no &lt;insert&gt; mark where rows go.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>В описании struct_show.txt нет объектов, нужных учебнику: %1. То, что с ними связано, работать не будет.</source>
        <translation>The description struct_show.txt lacks objects the textbook needs: %1. What depends on them will not work.</translation>
    </message>
    <message>
        <source>Экзамен не закончен. Выйти без оценки?</source>
        <translation>The exam is not finished. Leave without a mark?</translation>
    </message>
</context>
<context>
    <name>Media</name>
    <message>
        <source>Не удаётся воспроизвести файл %1: он повреждён или записан в формате, который проигрыватель не знает.</source>
        <translation>The file %1 cannot be played: it is damaged or in a format the player does not know.</translation>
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
    <name>Panels</name>
    <message>
        <source>&quot;%1&quot; — не процент</source>
        <translation>&quot;%1&quot; is not a percentage</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>Не удалось показать изображение: файл повреждён или слишком велик: %1</source>
        <translation>The picture cannot be shown: the file is damaged or too large: %1</translation>
    </message>
</context>
<context>
    <name>PlayerLook</name>
    <message>
        <source>Можно выбрать default, contrast, dark или файл оформления курса.</source>
        <translation>Choose default, contrast, dark or a look file of the course.</translation>
    </message>
    <message>
        <source>Не указано, какое оформление выбрать.</source>
        <translation>No look is named.</translation>
    </message>
    <message>
        <source>Оформления «%1» нет: нет ни встроенного с таким именем, ни такого файла в курсе.</source>
        <translation>There is no look “%1”: neither a built-in one of that name nor such a file in the course.</translation>
    </message>
    <message>
        <source>Оформление осталось прежним.</source>
        <translation>The look stays as it was.</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>Нет страниц для печати.</source>
        <translation>There are no pages to print.</translation>
    </message>
    <message>
        <source>Не удалось начать печать: принтер недоступен.</source>
        <translation>Printing could not start: the printer is not available.</translation>
    </message>
    <message>
        <source>Принтер не найден. Не удалось записать файл %1.</source>
        <translation>No printer was found. The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Печать прервана: принтер не принял страницу %1.</source>
        <translation>Printing stopped: the printer did not take page %1.</translation>
    </message>
    <message>
        <source>Печать не удалась: принтер сообщил об ошибке.</source>
        <translation>Printing failed: the printer reported an error.</translation>
    </message>
    <message>
        <source>Сохранить страницы в файл PDF</source>
        <translation>Save the pages to a PDF file</translation>
    </message>
    <message>
        <source>Какие страницы напечатать (например, 2-5)</source>
        <translation>Which pages to print (for example, 2-5)</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ничего не напечатано: первая страница (%1) идёт после последней (%2).</source>
        <translation>Nothing was printed: the first page (%1) comes after the last (%2).</translation>
    </message>
</context>
<context>
    <name>Properties</name>
    <message>
        <source>ключ %1: %2</source>
        <translation>key %1: %2</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Файл %1 уже существует. Заменить его?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
</context>
<context>
    <name>SavedState</name>
    <message>
        <source>Настройки не сохранены: не удалось записать файл %1</source>
        <translation>The settings were not saved: the file %1 could not be written</translation>
    </message>
</context>
<context>
    <name>SkinLink</name>
    <message>
        <source>такого файла в курсе нет</source>
        <translation>the course has no such file</translation>
    </message>
    <message>
        <source>это не рисунок, или он слишком велик</source>
        <translation>it is not a picture, or it is too large</translation>
    </message>
    <message>
        <source>его копию не удалось записать во временную папку</source>
        <translation>its copy could not be written to the temporary folder</translation>
    </message>
    <message>
        <source>он больше %1 МБ</source>
        <translation>it is larger than %1 MB</translation>
    </message>
    <message>
        <source>Qt не может разобрать эту таблицу стилей</source>
        <translation>Qt cannot parse this style sheet</translation>
    </message>
    <message>
        <source>Файл оформления %1 не удаётся прочитать: %2.</source>
        <translation>The look file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>Файл оформления %1: свойство %2 не взято: %3.</source>
        <translation>The look file %1: the property %2 was left out: %3.</translation>
    </message>
    <message>
        <source>Файл оформления %1: рисунок %2 не взят: %3.</source>
        <translation>The look file %1: the picture %2 was left out: %3.</translation>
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
    <message>
        <source>Выполнить действия из ФАЙЛА (по одному в строке) и выйти.</source>
        <translation>Run the user actions in FILE (one a line), then quit.</translation>
    </message>
    <message>
        <source>Код выхода: 0 готово, 1 нет курса или дисплея, 2 ошибка в командной строке.</source>
        <translation>exit status: 0 done, 1 no course or no display to show it on, 2 usage error</translation>
    </message>
</context>
<context>
    <name>SystemServices</name>
    <message>
        <source>Файл лежит вне папки курса и не открывается:</source>
        <translation>The file lies outside the course folder and does not open:</translation>
    </message>
    <message>
        <source>Программы по ссылкам не запускаются, открываются только документы:</source>
        <translation>Links start no programs, they open documents only:</translation>
    </message>
    <message>
        <source>Запустить программу %1?</source>
        <translation>Start the program %1?</translation>
    </message>
    <message>
        <source>Программа не запустилась:</source>
        <translation>The program did not start:</translation>
    </message>
</context>
<context>
    <name>Textbook</name>
    <message>
        <source>Список тем %1 не прочитан (%2): темы учебника не показаны.</source>
        <translation>The topic list %1 was not read (%2): the textbook&apos;s topics are not shown.</translation>
    </message>
</context>
<context>
    <name>Wallpaper</name>
    <message>
        <source>не удалось определить рабочий стол.</source>
        <translation>the desktop in use could not be determined.</translation>
    </message>
    <message>
        <source>рабочий стол «%1» не поддерживается.</source>
        <translation>the desktop “%1” is not supported.</translation>
    </message>
    <message>
        <source>не найдена программа %1.</source>
        <translation>the program %1 was not found.</translation>
    </message>
    <message>
        <source>программа %1 завершилась с ошибкой.</source>
        <translation>the program %1 ended with an error.</translation>
    </message>
    <message>
        <source>программа %1 не ответила вовремя.</source>
        <translation>the program %1 did not answer in time.</translation>
    </message>
    <message>
        <source>программа %1 не нашла ни одного фона.</source>
        <translation>the program %1 found no background to set.</translation>
    </message>
    <message>
        <source>Не удалось сделать рисунок фоном рабочего стола: %1</source>
        <translation>The picture could not be made the desktop background: %1</translation>
    </message>
    <message>
        <source>рисунок не загружен.</source>
        <translation>the picture is not loaded.</translation>
    </message>
    <message>
        <source>не удалось записать файл %1.</source>
        <translation>the file %1 could not be written.</translation>
    </message>
</context>
</TS>
