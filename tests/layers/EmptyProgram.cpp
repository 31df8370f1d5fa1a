// Links one layer in whole with the layers below it, so that a layer that calls upward fails to link.
int main()
{
    return 0;
}
