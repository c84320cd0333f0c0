#include "app/app_forms.h"

#include "app/about/tform3.h"
#include "app/export/tform5.h"
#include "app/import/tform6.h"
#include "app/main_window/tform1.h"
#include "app/preview/tform4.h"
#include "app/settings/tform2.h"
#include "app/text/tform7.h"

namespace qm::app {

AppForms CreateForms(qm::Editor& editor) {
    AppForms forms;
    forms.Form1 = new TForm1(editor);
    forms.Form2 = new TForm2(editor, *forms.Form1);
    forms.Form3 = new TForm3(forms.Form1);
    forms.Form4 = new TForm4(editor, forms.Form1->windowOptions(), forms.Form1);
    forms.Form5 = new TForm5(editor, *forms.Form1);
    forms.Form6 = new TForm6(editor, *forms.Form1);
    forms.Form7 = new TForm7(editor, *forms.Form1);
    forms.Form1->attachForms(forms);
    return forms;
}

}  // namespace qm::app
