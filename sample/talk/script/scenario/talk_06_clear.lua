-- World 6 clear: the ending's presentation over its picture.
g_MossSpireADVObject:setEndingMode(0)
g_ADVObject:drawBG(2)
narrate("おしまい。")
